<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>CanUpdateFlow</name>
    <message>
        <location filename="../app/CanUpdateFlow.cpp" line="+163"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <location filename="../model/Configuration.cpp" line="+53"/>
        <source>Файл конфигурации %1 не найден или не читается: нет значения %2</source>
        <translation>The configuration file %1 is missing or unreadable: no value %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>В файле конфигурации %1 нет значения %2</source>
        <translation>The configuration file %1 has no value %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Неверное значение %1 в файле конфигурации %2: ожидается %3</source>
        <translation>Invalid value %1 in the configuration file %2: expected %3</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>четыре цифры</source>
        <translation>four digits</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>32 шестнадцатеричные цифры</source>
        <translation>32 hexadecimal digits</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+20"/>
        <source>номер порта от 1 до 65535</source>
        <translation>a port number from 1 to 65535</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>true или false</source>
        <translation>true or false</translation>
    </message>
</context>
<context>
    <name>EditorHelp</name>
    <message>
        <location filename="../settings/EditorHelp.cpp" line="+22"/>
        <source>%1: значение</source>
        <translation>%1: value</translation>
    </message>
</context>
<context>
    <name>LabelPrinter</name>
    <message>
        <location filename="../labels/LabelPrinter.cpp" line="+26"/>
        <source>Январь</source>
        <translation>January</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Февраль</source>
        <translation>February</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Март</source>
        <translation>March</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Апрель</source>
        <translation>April</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Май</source>
        <translation>May</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Июнь</source>
        <translation>June</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Июль</source>
        <translation>July</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Август</source>
        <translation>August</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сентябрь</source>
        <translation>September</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Октябрь</source>
        <translation>October</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ноябрь</source>
        <translation>November</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Декабрь</source>
        <translation>December</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Неверный IMEI: «%1»</source>
        <translation>Invalid IMEI: &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Неверный ICCID: «%1»</source>
        <translation>Invalid ICCID: &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Не удалось напечатать этикетку: %1</source>
        <translation>Could not print the label: %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Не удалось начать рисование этикетки</source>
        <translation>Could not start drawing the label</translation>
    </message>
    <message>
        <location line="+41"/>
        <location line="+121"/>
        <source>Нет картинки %1</source>
        <translation>Picture %1 is missing</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>QR-код не сформирован</source>
        <translation>The QR code could not be made</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Текст «%1» не помещается на этикетке</source>
        <translation>The text &quot;%1&quot; does not fit on the label</translation>
    </message>
    <message>
        <location line="+102"/>
        <source>Пустая этикетка</source>
        <translation>Empty label</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Принтер «%1» не найден</source>
        <translation>Printer &quot;%1&quot; not found</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Размер страницы %1 x %2 мм не принят</source>
        <translation>The page size %1 x %2 mm was refused</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Печать не началась</source>
        <translation>Printing could not start</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Печать не завершилась</source>
        <translation>Printing did not finish</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../app/MainWindow.ui" line="+1055"/>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Навигация</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <location line="+68"/>
        <location line="+639"/>
        <source>Входы/выходы</source>
        <translation>Inputs/outputs</translation>
    </message>
    <message>
        <location line="-571"/>
        <source>Сеть</source>
        <translation>GSM network</translation>
    </message>
    <message>
        <location line="+729"/>
        <source>Загрузить настройки из файла</source>
        <translation>Download settings from file</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Сохранить настройки в файл</source>
        <translation>Save settings to file</translation>
    </message>
    <message>
        <location line="-532"/>
        <source>Соединение</source>
        <translation>Server connection</translation>
    </message>
    <message>
        <location line="-112"/>
        <location filename="../app/SettingsOrigin.cpp" line="+33"/>
        <source>Настройки не загружены</source>
        <translation>No settings loaded</translation>
    </message>
    <message>
        <location line="+180"/>
        <source>Передача</source>
        <translation>Data transmission</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Трек</source>
        <translation>Track</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Энергосбережение</source>
        <translation>Power saving</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Безопасность</source>
        <translation>Security</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Геозоны</source>
        <translation>Geofencing</translation>
    </message>
    <message>
        <location line="+124"/>
        <source>Сценарии</source>
        <translation>Scenaries</translation>
    </message>
    <message>
        <location line="-528"/>
        <source>Показать изменённые</source>
        <translation>Show changed only</translation>
    </message>
    <message>
        <location line="-879"/>
        <source>Показать текущее состояние устройства</source>
        <translation>Show the device&apos;s current state</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Показать и изменить настройки устройства</source>
        <translation>Show and change the device&apos;s settings</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Журнал устройства (LOG) и диагностика</source>
        <translation>Device log (LOG) and diagnostics</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Обновить встроенное ПО (прошивку) устройства из файла</source>
        <translation>Update the device&apos;s firmware from a file</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Считать настройки из устройства в окно</source>
        <translation>Read the settings from the device into the window</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Записать настройки окна в устройство</source>
        <translation>Write the window&apos;s settings to the device</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Соединиться с устройством или отключиться от него</source>
        <translation>Connect to the device or disconnect from it</translation>
    </message>
    <message>
        <location line="+302"/>
        <source>Тип устройства, для которого показаны настройки (без подключения)</source>
        <translation>Device type whose settings are shown (while not connected)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Язык интерфейса</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <location line="+349"/>
        <source>Показывать только настройки, изменённые после загрузки</source>
        <translation>Show only the settings changed since they were downloaded or loaded</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../app/MainWindow.cpp" line="+957"/>
        <source>Предыдущие настройки</source>
        <translation>Previous settings</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Настройки устройства, сохранённые перед каждой записью</source>
        <translation>The tracker&apos;s settings kept before each write</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Найти настройку по названию (на русском или английском) или по ключу</source>
        <translation>Find a setting by its name (in Russian or English) or by its key</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+3"/>
        <source>Поиск настройки</source>
        <translation>Find a setting</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Найденные настройки</source>
        <translation>Settings found</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Страница</source>
        <translation>Page</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Настройка</source>
        <translation>Setting</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ключ</source>
        <translation>Key</translation>
    </message>
    <message>
        <location line="+524"/>
        <source>Сравнить с файлом…</source>
        <translation>Compare with file…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Настройки окна, которые отличаются от файла настроек или от сохранённых настроек устройства</source>
        <translation>The window&apos;s settings that differ from a settings file or from the device&apos;s kept settings</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Загрузить в окно настройки из файла</source>
        <translation>Load settings from a file into the window</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Сохранить настройки окна в файл</source>
        <translation>Save the window&apos;s settings to a file</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Считать журнал (LOG) из устройства</source>
        <translation>Read the log (LOG) from the device</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Считать LOG</source>
        <translation>Read LOG</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Сохранить журнал из окна в файл</source>
        <translation>Save the log shown in the window to a file</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сохранить в файл</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Очистить окно журнала</source>
        <translation>Clear the log window</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Очистить окно</source>
        <translation>Clear window</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Запустить самопроверку устройства</source>
        <translation>Start the device&apos;s self-test</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Запустить тесты</source>
        <translation>Run tests</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Выбрать принтер этикеток и его настройки</source>
        <translation>Choose the label printer and its settings</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Настройки принтера</source>
        <translation>Printer settings</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Составить и напечатать этикетку устройства</source>
        <translation>Compose and print the device&apos;s label</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Этикетка</source>
        <translation>Label</translation>
    </message>
    <message>
        <location line="-1612"/>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Диагностика</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Обновление</source>
        <translation>FW update</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Загрузить</source>
        <translation>Get settings</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Сохранить</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <location line="+305"/>
        <location filename="../app/MainWindow.cpp" line="-716"/>
        <location line="+207"/>
        <location line="+431"/>
        <source>Соединиться</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location filename="../app/MainWindow.cpp" line="-638"/>
        <location line="+188"/>
        <location line="+450"/>
        <source>Отключиться</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <location line="-489"/>
        <source>Конфигуратор </source>
        <translation>Configurator </translation>
    </message>
    <message>
        <location line="-254"/>
        <location line="+742"/>
        <source>:/icons/Zarvo_logo.png</source>
        <translation>:/icons/Zarvo_logo_en.png</translation>
    </message>
    <message>
        <location line="-589"/>
        <source>Соединение не установлено</source>
        <translation>No connection</translation>
    </message>
    <message>
        <location line="+163"/>
        <source>Устройство отключено</source>
        <translation>Device disconnected</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Потеряно соединение с устройством, проверьте подключение</source>
        <translation>Device connection lost, please check connection</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Введите pin-код</source>
        <translation>Enter PIN-code</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>PIN:</source>
        <translation>PIN:</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Попытка передачи пустых настроек</source>
        <translation>Settings is empty</translation>
    </message>
    <message>
        <location line="+437"/>
        <location line="+8"/>
        <source>Запись настроек</source>
        <translation>Writing settings</translation>
    </message>
    <message>
        <location line="-346"/>
        <source>Режим добавления датчиков</source>
        <translation>Temperature sensor add mode</translation>
    </message>
    <message>
        <location line="-240"/>
        <source>устройство будет отключено</source>
        <translation>the tracker will be disconnected</translation>
    </message>
    <message>
        <location line="+153"/>
        <source>настройки будут загружены с устройства заново</source>
        <translation>the settings will be downloaded from the tracker again</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Включен режм добавления. Подключите новые датчики к устройству, затем нажмите ок. Датчики будут добавлены автоматически.</source>
        <translation>Add mode is active. Please, connect sensors to device, then press ok button. Sensor will register automatically.</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Не заданы настройки принтера для печати больших этикеток</source>
        <translation>No printer is chosen for the large labels</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Устройство не подключено</source>
        <translation>The device is not connected</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Дождитесь пока будет считан IMEI</source>
        <translation>Wait until the IMEI is read</translation>
    </message>
    <message>
        <location line="+129"/>
        <source>окно будет закрыто</source>
        <translation>the window will be closed</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Записать прошивку %1 (%2 байт) в устройство %3, %4? Устройство перезапустится.</source>
        <translation>Write the firmware %1 (%2 bytes) into the tracker %3, %4? The tracker will restart.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../app/SettingsOrigin.cpp" line="+5"/>
        <source>(IMEI не получен)</source>
        <translation>(IMEI not received)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Загрузка прошивки</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>LOG сохранён в файл %1</source>
        <translation>LOG saved to the file %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Настройки сохранены в файл %1</source>
        <translation>Settings saved to the file %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>настройки будут заменены настройками из файла</source>
        <translation>the settings will be replaced by those of a file</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Настройки загружены из файла %1</source>
        <translation>Settings loaded from the file %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>IMEI устройства ещё не получен: подключите устройство и повторите</source>
        <translation>The tracker&apos;s IMEI is not received yet: connect the tracker and try again</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Предыдущие настройки загружены: запишите их на устройство кнопкой «Сохранить»</source>
        <translation>Previous settings loaded: write them to the tracker with «Save settings»</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Настройки не изменены: записывать нечего</source>
        <translation>The settings are not changed: nothing to write</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>изменено настроек: %1</source>
        <translation>settings changed: %1</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Настройки не переданы: не удалось сохранить настройки устройства до записи (%1)</source>
        <translation>Settings not uploaded: the tracker&apos;s settings could not be kept before the write (%1)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Настройки устройства до записи сохранены (кнопка «Предыдущие настройки»).</source>
        <translation>The tracker&apos;s settings before the write are kept (the «Previous settings» button).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Устройство хранит не те значения, что были переданы: %1.</source>
        <translation>The tracker holds other values than were uploaded: %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Настройки устройства могли быть записаны частично.</source>
        <translation>The tracker&apos;s settings may be partly written.</translation>
    </message>
    <message>
        <location line="-486"/>
        <location line="+20"/>
        <source>Добавление невозможно</source>
        <translation>Operation impossible</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>Для добавления датчиков необходимо подключить устройство</source>
        <translation>Device must be connected</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Режим добавления ключей</source>
        <translation>Dallas keys add mode is active</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Включен режм добавления. Подключите новые ключи к устройству по одному, затем нажмите ок. Ключи будут добавлены автоматически.</source>
        <translation>Add mode is active. Please, connect keys to device, then press ok button. Keys will register automatically.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Для добавления ключей необходимо подключить устройство</source>
        <translation>Device must be connected</translation>
    </message>
    <message>
        <location filename="../app/DevicePages.cpp" line="+39"/>
        <source>CAN числовые</source>
        <translation>CAN numeric</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CAN приборы</source>
        <translation>CAN dashboard</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CAN охрана</source>
        <translation>CAN guard</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CAN спецтехника</source>
        <translation>CAN special machinery</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Блок расширения</source>
        <translation>Input/output extension unit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Радиометки</source>
        <translation>NRF beacons</translation>
    </message>
    <message>
        <location filename="../app/MainWindow.cpp" line="-170"/>
        <source>Устройства не найдены</source>
        <translation>Devices not found</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>В данный момент к серверу не подключено ни одно устройство</source>
        <translation>No one device is not connected to server</translation>
    </message>
    <message>
        <location filename="../app/FileActions.cpp" line="+33"/>
        <source>Загрузка невозможна</source>
        <translation>Update impossible</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Для загрузки ПО необходимо подключить устройство</source>
        <translation>For FW update, please, connect the device</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Выберите файл прошивки</source>
        <translation>Choose firmware file</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Файлы прошивок Zarvo (*.zbf)</source>
        <translation>Zarvo FW files (*.zbf)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Файл прошивки пуст</source>
        <translation>The firmware file is empty</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Файл прошивки слишком велик</source>
        <translation>The firmware file is too large</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Укажите место сохранения</source>
        <translation>Choose save directory</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Файлы LOG (*.log)</source>
        <translation>LOG files (*.log)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Не удается открыть файл, возможно он открыт в другом приложении</source>
        <translation>Can&apos;t open file, may be it busy</translation>
    </message>
    <message>
        <location line="+51"/>
        <location line="+28"/>
        <source>Контрольная сумма файла настроек не может быть проверена: %1</source>
        <translation>The settings file checksum cannot be checked: %1</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Сравнить с файлом</source>
        <translation>Compare with file</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+23"/>
        <source>Файл настроек другого типа устройства</source>
        <translation>Settings file of another device type</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>Файл %1 записан для устройства %2, выбрано устройство %3: сравниваются только настройки, которые есть у обоих.</source>
        <translation>The file %1 was written for the device %2, the device %3 is selected: only the settings both have are compared.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Файл %1 записан для устройства %2, выбрано устройство %3.
Применено настроек: %4, оставлено прежних: %5, неизвестно этому типу: %6.</source>
        <translation>The file %1 was written for %2, the selected device is %3.
%4 settings applied, %5 kept, %6 unknown to this type.</translation>
    </message>
    <message>
        <location line="-20"/>
        <location line="+23"/>
        <source>другого типа</source>
        <translation>another type</translation>
    </message>
    <message>
        <location line="-87"/>
        <source>Выберите файл настроек</source>
        <translation>Choose settings file</translation>
    </message>
    <message>
        <location filename="../state/StateButtons.cpp" line="+38"/>
        <source>Сбросить</source>
        <translation>Reset</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Вкл.</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Выкл.</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Подтверждение</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Выполнить команду &quot;%1&quot;?</source>
        <translation>Execute command &quot;%1&quot;?</translation>
    </message>
    <message>
        <location filename="../state/StateCommandTable.cpp" line="+11"/>
        <source>Управление блоком:</source>
        <translation>Device commands:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Управление фотокамерой:</source>
        <translation>Camera commands:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Управление по CAN-шине:</source>
        <translation>CAN commands:</translation>
    </message>
    <message>
        <location filename="../model/DeviceCommandData.cpp" line="+12"/>
        <source>Рестарт блока</source>
        <translation>Restart device</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Очистка черного ящика</source>
        <translation>Black box clean</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Сброс к заводским настройкам</source>
        <translation>Factory reset</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Сделать фото</source>
        <translation>Make photo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Моргнуть поворотниками</source>
        <translation>Blinker flash</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открыть двери</source>
        <translation>Open doors</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрыть двери</source>
        <translation>Close doors</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открыть дверь водителя</source>
        <translation>Open driver&apos;s door</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Клаксон</source>
        <translation>Клаксон</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открыть капот</source>
        <translation>Открыть капот</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Остановить двигатель</source>
        <translation>Остановить двигатель</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Запустить двигатель</source>
        <translation>Запустить двигатель</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Запустить вебасто</source>
        <translation>Запустить вебасто</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Остановить вебасто</source>
        <translation>Остановить вебасто</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Эмуляция двери водителя</source>
        <translation>Эмуляция двери водителя</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Габариты и клаксон</source>
        <translation>Габариты и клаксон</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 3 секунды</source>
        <translation>Закрытие окон 3 секунды</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 7 секунд</source>
        <translation>Закрытие окон 7 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 11 секунд</source>
        <translation>Закрытие окон 11 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 15 секунд</source>
        <translation>Закрытие окон 15 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 19 секунд</source>
        <translation>Закрытие окон 19 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 23 секунды</source>
        <translation>Закрытие окон 23 секунды</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 29 секунд</source>
        <translation>Закрытие окон 29 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 3 секунды</source>
        <translation>Открытие окон 3 секунды</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 7 секунд</source>
        <translation>Открытие окон 7 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 11 секунд</source>
        <translation>Открытие окон 11 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 15 секунд</source>
        <translation>Открытие окон 15 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 19 секунд</source>
        <translation>Открытие окон 19 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 23 секунды</source>
        <translation>Открытие окон 23 секунды</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 29 секунд</source>
        <translation>Открытие окон 29 секунд</translation>
    </message>
    <message>
        <location filename="../state/StatePages.cpp" line="+172"/>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <location filename="../state/StateRowTables.cpp" line="+14"/>
        <source>вкл.</source>
        <translation>on</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>выкл.</source>
        <translation>off</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>движение</source>
        <translation>movement</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>стоянка</source>
        <translation>rest</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>норма</source>
        <translation>closed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Гц</source>
        <translation>Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>имп.</source>
        <translation>pulses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>град.</source>
        <translation>deg.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>шт.</source>
        <translation>pc.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>кБ</source>
        <translation>kB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сервер </source>
        <translation>Server</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Аналоговый вход </source>
        <translation>Analog input</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Цифровой вход </source>
        <translation>Digital input</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Цифровой выход </source>
        <translation>Digital output</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Частотный вход </source>
        <translation>Frequency input</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Версия прошивки:</source>
        <translation>Firmware version:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Версия прошивки модема:</source>
        <translation>Modem firmware version:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Версия прошивки GPS приемника:</source>
        <translation>GPS firmware version:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Текущее время:</source>
        <translation>Current time:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Время с последней перезагрузки:</source>
        <translation>Uptime:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>сек.</source>
        <translation>sec.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Количество записей в черных ящиках:</source>
        <translation>Black box records count:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Состояние соединений:</source>
        <translation>Connections state:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>на связи</source>
        <translation>online</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>нет соединения</source>
        <translation>offline</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Широта:</source>
        <translation>Latitude:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Долгота:</source>
        <translation>Longitude:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Скорость:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Курс:</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Высота:</source>
        <translation>Heading:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>м.</source>
        <translation>m.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Видимых спутников GPS:</source>
        <translation>GPS satellites in view:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Видимых спутников ГЛОНАСС:</source>
        <translation>GLONASS setellites in view:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Используемых спутников:</source>
        <translation>Satellites in use:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Одометр GPS:</source>
        <translation>GPS odometer:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>км.</source>
        <translation>km.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Датчик движения GPS:</source>
        <translation>GPS moving sensor:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Счетчик поездок:</source>
        <translation>Trip counter:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Геозоны:</source>
        <translation>Geofences:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Геозона </source>
        <translation>Geofence</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>внутри</source>
        <translation>within</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>снаружи</source>
        <translation>outside</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Аналоговый выход </source>
        <translation>Analog output</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Импульсный вход </source>
        <translation>Pulse input</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Частотный выход </source>
        <translation>Frequency output</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Датчики уровня топлива:</source>
        <translation>Fuel level sensors:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Датчик уровня топлива </source>
        <translation>Fuel level sensor</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>польз. код</source>
        <translation>польз. код</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Датчики температуры 1-Wire:</source>
        <translation>1-wire dallas temperature sensors:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Датчик температуры </source>
        <translation>Temperature sensor</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Датчики вскрытия корпуса:</source>
        <translation>Tampers:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Датчик вскрытия </source>
        <translation>Tamper</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>вскрытие</source>
        <translation>opened</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Зажигание:</source>
        <translation>Ignition:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Текущий ключ 1-Wire:</source>
        <translation>Текущий ключ 1-Wire:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ось акселерометра Х:</source>
        <translation>Accelerometer X axis:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ось акселерометра Y:</source>
        <translation>Accelerometer Y axis:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ось акселерометра Z:</source>
        <translation>Accelerometer Z axis:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Датчик движения акселерометра:</source>
        <translation>Accelerometer moving sensor:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Датчик температуры внутренний:</source>
        <translation>Internal temperature sensor:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тревожная кнопка:</source>
        <translation>Alarm button:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>тревога</source>
        <translation>alarm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Напряжение бортовой сети:</source>
        <translation>External voltage:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Напряжение встроенного аккумулятора:</source>
        <translation>Internal battety voltage:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Заряд встроенного аккумулятора:</source>
        <translation>Internal battery charge:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Датчик авторизации:</source>
        <translation>Authorization sensor:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>пройдена</source>
        <translation>passed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>не пройдена</source>
        <translation>not passed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Текущий авторизованный ключ:</source>
        <translation>Current authorized key:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Моточасы:</source>
        <translation>Machine hours:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ч</source>
        <translation>hours</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Уровень сигнала:</source>
        <translation>Signal level:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Трафик сервер %1:</source>
        <translation>Server %1 traffic:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлено:</source>
        <translation>Sent:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Принято:</source>
        <translation>Received:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Импульсные вход </source>
        <translation>Pulse inputs</translation>
    </message>
    <message>
        <location filename="../settings/GeozonesPage.cpp" line="+33"/>
        <source>Наименование геозоны</source>
        <translation>Geofence</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+159"/>
        <source>Широта</source>
        <translation>Lat</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Долгота</source>
        <translation>Lon</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Радиус, м.</source>
        <translation>Radius, m.</translation>
    </message>
    <message>
        <location filename="../settings/GeozonesPage.cpp" line="+1"/>
        <source>Геозона %1:</source>
        <translation>Geofence %1:</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="-56"/>
        <source>Засыпать после выключения зажигания через, мин:</source>
        <translation>Sleep after ignition off, min:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Засыпать после остановки через, мин:</source>
        <translation>Sleep after stop, min:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Засыпать после пробуждения через, мин:</source>
        <translation>Sleep after wake up, min:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Засыпать при выполнении всех выбранных условий</source>
        <translation>Sleep only when all selected conditions are met</translation>
    </message>
    <message>
        <location filename="../settings/PowerPage.cpp" line="+16"/>
        <source>Если галочка установлена, то устройство перейдет в спящий режим
только при одновременном выполнении всех выбранных выше условий.
Если галочка сброшена, то срабатывание любого из условий приведет к
переходу в спящий режим</source>
        <translation>If checked, the device goes to sleep
only when all the conditions selected above are met at once.
If unchecked, any one of the conditions
puts the device to sleep</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Просыпаться по включению зажигания</source>
        <translation>Wake up by ignition</translation>
    </message>
    <message>
        <location filename="../settings/PowerPage.cpp" line="+5"/>
        <source>Если галочка установлена, то устройство проснется при включени зажигания</source>
        <translation>If checked, the device wakes up when the ignition is switched on</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Просыпаться по движению</source>
        <translation>Wake up by accelerometer</translation>
    </message>
    <message>
        <location filename="../settings/PowerPage.cpp" line="+3"/>
        <source>Если галочка установлена, то устройство проснется при наличии движения</source>
        <translation>If checked, the device wakes up when it moves</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Просыпаться по времени, мин:</source>
        <translation>Wake up after fall sleep in, min:</translation>
    </message>
    <message>
        <location filename="../settings/PowerPage.cpp" line="+3"/>
        <source>Если галочка установлена, то устройство проснется через заданное количество
минут после перехода в спящий режим, даже если отсутствует движение и зажигание выключено</source>
        <translation>If checked, the device wakes up the given number of
minutes after falling asleep, even without movement and with the ignition off</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Просыпаться по активности на CAN-шине</source>
        <translation>Wake up by CAN-bus activity</translation>
    </message>
    <message>
        <location filename="../settings/PowerPage.cpp" line="+4"/>
        <source>Если галочка установлена, то устройство проснется при наличии активности на CAN-шине автомобиля</source>
        <translation>If checked, the device wakes up when there is activity on the vehicle&apos;s CAN bus</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Пин-код доступа к устройству:</source>
        <translation>Device acess PIN:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Защитить устройство пин-кодом при использовании USB, Bluetooth, SMS-команд:</source>
        <translation>Protect device by PIN for USB, Bluetooth, SMS access:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Номер телефона %1:</source>
        <translation>Phone number %1:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ключ %1</source>
        <translation>Dallas key %1</translation>
    </message>
    <message>
        <location filename="../settings/SecurityPage.cpp" line="+72"/>
        <location filename="../settings/SensorsPage.cpp" line="+70"/>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Добавить ключи</source>
        <translation>Add dallas keys</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Авторизованные телефоны</source>
        <translation>Autorized phone numbers</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Авторизованные ключи</source>
        <translation>Authorized dallas keys</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="-76"/>
        <source>Записывать трек по времени, сек:</source>
        <translation>Record track by time, seconds:</translation>
    </message>
    <message>
        <location filename="../settings/TrackPage.cpp" line="+16"/>
        <source>Если галочка установлена, то точки трека будут
записываться через заданный промежутокк времени</source>
        <translation>If checked, track points are
recorded after the given period of time</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Записывать трек по расстоянию, м:</source>
        <translation>Record track by distance, meters:</translation>
    </message>
    <message>
        <location filename="../settings/TrackPage.cpp" line="+3"/>
        <source>Если галочка установлена, то точки трека будут
записываться при прохождении заданного расстояния</source>
        <translation>If checked, track points are
recorded after the given distance</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Записывать трек по курсу, град:</source>
        <translation>Record track by direction, degrees:</translation>
    </message>
    <message>
        <location filename="../settings/TrackPage.cpp" line="+3"/>
        <source>Если галочка установлена, то точки трека будут
записываться при изменении курса на заданную величину</source>
        <translation>If checked, track points are
recorded when the course changes by the given angle</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Фильтровать трек при остановках</source>
        <translation>Filter track on stop</translation>
    </message>
    <message>
        <location filename="../settings/TrackPage.cpp" line="+2"/>
        <source>Если галочка установлена, то на остановках
выбросы трека будут игнорироваться</source>
        <translation>If checked, track outliers
are ignored at stops</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Фильтровать трек по HDOP:</source>
        <translation>Don&apos;t record track if HDOP greather than:</translation>
    </message>
    <message>
        <location filename="../settings/TrackPage.cpp" line="+2"/>
        <source>Если галочка установлена, то при превышени HDOP
заданного значения трек записываться не будет</source>
        <translation>If checked, no track is recorded
while HDOP exceeds the given value</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Сбрасывать одометр на стоянках</source>
        <translation>Reset GPS odometer on stop</translation>
    </message>
    <message>
        <location filename="../settings/TrackPage.cpp" line="+3"/>
        <source>Если галочка установлена, то при фиксации остановки
встроенный одометр будет сброшен</source>
        <translation>If checked, the built-in odometer
is reset when a stop is detected</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Считать пробег только при включенном зажигании</source>
        <translation>Increment odometer only when ignition is on</translation>
    </message>
    <message>
        <location filename="../settings/TrackPage.cpp" line="+3"/>
        <source>Если галочка установлена, то показания встроенного одометра будут увеличиваться только при подключенном зажигании</source>
        <translation>If checked, the built-in odometer counts only while the ignition is on</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Запоминать последние координаты</source>
        <translation>Remember last position</translation>
    </message>
    <message>
        <location filename="../settings/TrackPage.cpp" line="+3"/>
        <source>Если галочка установлена, то при невозможности решения навигационной задачи будет использоваться последняя валидная координата</source>
        <translation>If checked, the last valid position is used while there is no navigation fix</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="-52"/>
        <source>Имя пользователя:</source>
        <translation>Username:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Пароль:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location filename="../settings/ConnectionPage.cpp" line="+37"/>
        <source>&lt;b&gt;Настройки SIM-карты %1&lt;/b&gt;</source>
        <translation>&lt;b&gt; SIM %1 settings&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>SIM-карта %1</source>
        <translation>SIM card %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Настройки серверов мониторинга</source>
        <translation>Monitoring servers settings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Настройки сети</source>
        <translation>Network settings</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="-50"/>
        <location line="+7"/>
        <source>Цифровой</source>
        <translation>Digital</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+7"/>
        <source>Частотный</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+7"/>
        <source>Импульсный</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+7"/>
        <source>Аналоговый</source>
        <translation>Analog</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+7"/>
        <source>Низкий</source>
        <translation>Low</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+7"/>
        <source>Высокий</source>
        <translation>High</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Выключен</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+3"/>
        <source>Выключена</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Выключены</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="+161"/>
        <location line="+4"/>
        <location line="+20"/>
        <location line="+16"/>
        <source>Использовать для этого датчика цифровой вход №:</source>
        <translation>Use digital input No. for this sensor:</translation>
    </message>
    <message>
        <location line="-48"/>
        <location line="+88"/>
        <source>Тип входа:</source>
        <translation>Input type:</translation>
    </message>
    <message>
        <location filename="../settings/SensorSections.cpp" line="+15"/>
        <source>Выберите тип входа</source>
        <translation>Choose the input type</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="-84"/>
        <location line="+88"/>
        <source>Активный уровень:</source>
        <translation>Active level:</translation>
    </message>
    <message>
        <location filename="../settings/SensorSections.cpp" line="+2"/>
        <source>При подаче на вход активного уровня состояние датчика станет равно 1</source>
        <translation>When the active level is applied to the input, the sensor state becomes 1</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="-28"/>
        <location line="+20"/>
        <location line="+12"/>
        <source>Интерфейс подключения</source>
        <translation>Connected to</translation>
    </message>
    <message>
        <location line="-56"/>
        <location line="+4"/>
        <source>Время, через которое фиксируется остановка, с:</source>
        <translation>Stop fix time, sec:</translation>
    </message>
    <message>
        <location filename="../settings/SensorSections.cpp" line="+9"/>
        <source>Если галочка снята, импульсный датчик выключен</source>
        <translation>If unchecked, the pulse sensor is off</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Если галочка снята, частотный вход выключен</source>
        <translation>If unchecked, the frequency input is off</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="-28"/>
        <source>Использовать для этого датчика цифровой выход №:</source>
        <translation>Use digital output No. for this sensor:</translation>
    </message>
    <message>
        <location filename="../settings/SensorSections.cpp" line="+4"/>
        <source>Если галочка снята, частотный выход выключен</source>
        <translation>If unchecked, the frequency output is off</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Тип датчика:</source>
        <translation>Sensor type:</translation>
    </message>
    <message>
        <location filename="../settings/SensorSections.cpp" line="+3"/>
        <source>выберите тип подключенного датчика</source>
        <translation>choose the type of the connected sensor</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Адрес на шине RS-485:</source>
        <translation>RS-485 bus address:</translation>
    </message>
    <message>
        <location filename="../settings/SensorSections.cpp" line="+2"/>
        <source>Настройка используется только для варианта датчика &quot;RS-485&quot;</source>
        <translation>Used only for the &quot;RS-485&quot; sensor</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Если галочка снята, датчик выключен</source>
        <translation>If unchecked, the sensor is off</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+12"/>
        <source>Использовать для этого датчика показания CAN-шины автомобиля:</source>
        <translation>Use CAN-bus data for this sensor:</translation>
    </message>
    <message>
        <location filename="../settings/SensorSections.cpp" line="+2"/>
        <source>Если галочка установлена, для определения подключенного зажигания будут
 использованы даные CAN-шины</source>
        <translation>If checked, the vehicle CAN-bus data
 are used to detect the ignition</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+16"/>
        <source>Сбрасывать авторизацию после остановки через, мин.:</source>
        <translation>Reset authorization after stop, min.:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Сбрасывать авторизацию при выключении зажигания</source>
        <translation>Reset authorization after ignition off</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Работать по напряжению бортовой сети</source>
        <translation>Use external voltage change for this sensor</translation>
    </message>
    <message>
        <location filename="../settings/SensorSections.cpp" line="+18"/>
        <source>Если галочка снята, датчик работает по зажиганию</source>
        <translation>If unchecked, the sensor works by the ignition</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Если выбрано Выключена - камера не используется</source>
        <translation>If Off is chosen, the camera is not used</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+8"/>
        <source>Тип камеры</source>
        <translation>Camera type</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Делать снимки через промежуток времени, мин:</source>
        <translation>Take photo with period, min:</translation>
    </message>
    <message>
        <location filename="../settings/SensorSections.cpp" line="+3"/>
        <source>Если галочка снята, снимки по времени делаться не будут</source>
        <translation>If unchecked, no photos are taken by time</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Разрешение камеры</source>
        <translation>Camera resolution</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Инвертировать</source>
        <translation>Invert input data</translation>
    </message>
    <message>
        <location filename="../settings/SensorSections.cpp" line="+5"/>
        <source>Если галочка установлена, показания входа инвертируются</source>
        <translation>If checked, the input data are inverted</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Если выбрано Выключена - внешняя плата расширения не используется</source>
        <translation>If Off is chosen, the extension unit is not used</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Если выбрано Выключена - весы не используются</source>
        <translation>If Off is chosen, the scales are not used</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+20"/>
        <source>Адрес весов на интерфейсе</source>
        <translation>Weight address</translation>
    </message>
    <message>
        <location filename="../settings/SensorSections.cpp" line="+11"/>
        <source>Мультифункциональный вход %1</source>
        <translation>Multifunctional input %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Импульстный вход %1</source>
        <translation>Pulse input %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Частотный вход %1</source>
        <translation>Frequency input %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Частотный выход %1</source>
        <translation>Frequency output %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Датчик уровня топлива %1</source>
        <translation>Fuel level sensor %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Внешние датчики температуры</source>
        <translation>Dallas temperature sensors</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Датчик зажигания</source>
        <translation>Ignition</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Датчик движения акселерометра</source>
        <translation>Accelerometer movement sensor</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Датчик движения GPS</source>
        <translation>GPS movement sensor</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Тревожная кнопка</source>
        <translation>Alarm button</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Датчик авторизации</source>
        <translation>Authorization sensor</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Датчик моточасов</source>
        <translation>Machinery hours sensor</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Фотокамера</source>
        <translation>Camera</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Цифровой вход %1</source>
        <translation>Digital input %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Внешняя плата расширения</source>
        <translation>Input/output extension unit</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Внешний мультифункциональный вход %1</source>
        <translation>External multifunctional input %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Автомобильные весы Тензо-М</source>
        <translation>Automotive weight Tenzo-M</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="-72"/>
        <source>Датчик температуры %1</source>
        <translation>Temperature sensor %1</translation>
    </message>
    <message>
        <location filename="../settings/SensorsPage.cpp" line="+7"/>
        <source>Добавить датчики</source>
        <translation>Add sensors</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+256"/>
        <source>Номер программы CAN:</source>
        <translation>CAN program number:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Интервал времени между кадрами CAN, сек.:</source>
        <translation>CAN frame interval, sec.:</translation>
    </message>
    <message>
        <location filename="../settings/CanSettingsTab.cpp" line="+23"/>
        <source>Данные с CAN-шины автомобиля будут выдаваться с этим интервалом</source>
        <translation>The vehicle&apos;s CAN-bus data are output at this interval</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Обновить ПО CAN-процессора</source>
        <translation>Update CAN mcu firmware</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../canupdate/CanUpdateTexts.cpp" line="+52"/>
        <source>Информация о CAN-процессоре:
</source>
        <translation>CAN mcu information:
</translation>
    </message>
    <message>
        <location filename="../canupdate/CanUpdateTexts.cpp" line="-39"/>
        <source>Обновление ПО CAN-процессора загружено</source>
        <translation>CAN mcu firmware downloaded</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка авторизации, неправильный логин или пароль</source>
        <translation>Authorization error, login/password uncorrect</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка ID CAN-процессора</source>
        <translation>CAN mcu ID error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка подключения к серверу CAN-LOG</source>
        <translation>CAN-LOG server connection error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Для данного процессора обновления отсутствуют</source>
        <translation>It&apos;s no updates for this mcu on server</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка памяти во время обновления</source>
        <translation>Memory error </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Файл обновления CAN-процессора слишком короткий</source>
        <translation>The CAN mcu update file is too short</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обновление ПО CAN-процессора отменено</source>
        <translation>CAN mcu firmware update cancelled</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Файл обновления CAN-процессора на сервере CAN-LOG слишком большой для прошивки: трекер не изменён, сообщите об этом поставщику CAN-процессора</source>
        <translation>The CAN mcu update file on the CAN-LOG server is too large to be firmware: the tracker is unchanged; report this to the CAN mcu vendor</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Версия процессора: X0%1-%2-%3
</source>
        <translation>MCU version: X0%1-%2-%3
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Дата прошивки: %1.%2.%3
</source>
        <translation>Firmware date: %1.%2.%3
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Процент обновления ПО CAN процессора: %1
</source>
        <translation>CAN MCU firmware update percentage: %1
</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Загрузка обновления ПО CAN-процессора с сервера CAN-LOG</source>
        <translation>Downloading the CAN mcu firmware update from the CAN-LOG server</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Логин или пароль длиннее допустимого</source>
        <translation>The login or the password is too long</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Трекер отключен или заменен: обновление CAN-процессора не передано</source>
        <translation>The tracker was disconnected or changed: the CAN mcu update was not sent</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>ПО CAN-процессора обновлено</source>
        <translation>CAN mcu firmware updated</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Обновление ПО CAN-процессора</source>
        <translation>CAN mcu firmware update</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>ПО CAN-процессора не передано на трекер: проверьте связь с трекером и повторите обновление</source>
        <translation>CAN mcu firmware not sent to the tracker: check the connection to the tracker and update again</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Обновление ПО CAN-процессора остановилось</source>
        <translation>The CAN mcu firmware update stopped</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Настройки загружены</source>
        <translation>Settings downloaded</translation>
    </message>
    <message>
        <location filename="../app/SettingsOrigin.cpp" line="-3"/>
        <source>Файл %1</source>
        <translation>File %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Настройки устройства %1 от %2</source>
        <translation>Settings of tracker %1 at %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>подключено другое устройство: %1</source>
        <translation>another tracker is connected: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>подключённое устройство</source>
        <translation>the connected tracker</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Настройки не загружены ни с устройства, ни из файла. Записать их в устройство %1?</source>
        <translation>The settings were neither downloaded from a tracker nor loaded from a file. Write them into the tracker %1?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Настройки получены от устройства %1, а подключено устройство %2. Записать настройки устройства %1 в устройство %2?</source>
        <translation>The settings came from the tracker %1, but the tracker %2 is connected. Write the settings of %1 into %2?</translation>
    </message>
    <message>
        <location filename="../app/UserPrompts.cpp" line="+86"/>
        <source>Изменённые настройки</source>
        <translation>Changed settings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Изменено настроек: %1. Они не записаны в устройство и будут потеряны: %2.</source>
        <translation>Settings changed: %1. They are not written to the tracker and will be lost: %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Записать</source>
        <translation>Write</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Не записывать</source>
        <translation>Don&apos;t write</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>NRFBeaconsSettingsWidget</name>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Интерфейс подключения считывателя радиометок</source>
        <translation>NRF beacon reader interface</translation>
    </message>
    <message>
        <location line="-441"/>
        <source>Выключен</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="+445"/>
        <source>Радиометка %1</source>
        <translation>Beacon %1</translation>
    </message>
</context>
<context>
    <name>NRFBeaconsStateWidget</name>
    <message>
        <location filename="../state/NRFBeaconsStateWidget.cpp" line="+84"/>
        <source>состояние не известно</source>
        <translation>State is unknown</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>на связи</source>
        <translation>online</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>отключен в настройках</source>
        <translation>disabled in settings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>нет связи</source>
        <translation>offline</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>в зоне видимости</source>
        <translation>in view</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>не в зоне видимости</source>
        <translation>out of view</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>батарея ок</source>
        <translation>battery ok</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>батарея разряжена</source>
        <translation>battery discharged</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Сканер меток: </source>
        <translation>NRF beacon reader:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>В зоне видимости есть авторизованные метки: </source>
        <translation>Authorized beacons in view:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Радиометка %1 </source>
        <translation>Beacon %1 </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../state/StateValueFormat.cpp" line="+25"/>
        <source>нет связи</source>
        <translation>нет связи</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>на связи</source>
        <translation>на связи</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>отключен(а) в настройках</source>
        <translation>отключен(а) в настройках</translation>
    </message>
</context>
<context>
    <name>ServerSettingsWidget</name>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="-440"/>
        <source>Протокол обмена данными с сервером</source>
        <translation>Server protocol</translation>
    </message>
    <message>
        <location filename="../settings/ServerSettingsWidget.cpp" line="+40"/>
        <source>Описание</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Адрес сервера:</source>
        <translation>Server address:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Выходить на связь с периодом, мин.</source>
        <translation>Connect to server with period, min.</translation>
    </message>
    <message>
        <location filename="../settings/ServerSettingsWidget.cpp" line="+5"/>
        <source>Если галочка установлена, устройство будет связываться
с сервером с заданным периодом в секундах, если снята,
соединение будет поддерживаться постоянно</source>
        <translation>If checked, the device connects
to the server with the given period in seconds; if unchecked,
the connection is kept permanently</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Идентификатор терминала на сервере</source>
        <translation>Terminal ID on server</translation>
    </message>
    <message>
        <location filename="../settings/ServerSettingsWidget.cpp" line="+6"/>
        <source>Данный идентификатор использутся в протоколах EGTS, NDTP и WIALON COMBINE (если не 0)</source>
        <translation>This identifier is used by the EGTS, NDTP and WIALON COMBINE protocols (when not 0)</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <location line="+4"/>
        <source>Использовать PIN для этого сервера:</source>
        <translation>Use PIN for this server:</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>Выключен</source>
        <translation>Off</translation>
    </message>
    <message>
        <location filename="../settings/ServerSettingsWidget.cpp" line="-8"/>
        <source>В формате 255.255.255.255:65535 или </source>
        <translation>As 255.255.255.255:65535 or </translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Сервер %1</source>
        <translation>Server %1</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>&lt;b&gt;Настройки сервера %1&lt;/b&gt;</source>
        <translation>&lt;b&gt;Server %1 settings&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>SettingSpinBox</name>
    <message>
        <location filename="../settings/SettingSpinBox.cpp" line="+76"/>
        <source>Значение %1 вне допустимого диапазона %2…%3; в настройках остаётся %1, пока вы его не измените.</source>
        <translation>The value %1 is outside the allowed range %2…%3; the settings keep %1 until you change it.</translation>
    </message>
</context>
<context>
    <name>SettingsChangesDialog</name>
    <message>
        <location filename="../app/SettingsChangesDialog.ui" line="+6"/>
        <source>Запись настроек</source>
        <translation>Writing settings</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Изменяемые настройки</source>
        <translation>Settings to change</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Страница</source>
        <translation>Page</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Настройка</source>
        <translation>Setting</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Было</source>
        <translation>Was</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Станет</source>
        <translation>Will be</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Записать</source>
        <translation>Write</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../app/SettingsChangesDialog.cpp" line="+17"/>
        <source>В устройство %1 будут записаны изменённые настройки (%2):</source>
        <translation>These changed settings will be written into the tracker %1 (%2):</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>вкл.</source>
        <translation>on</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>выкл.</source>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>SettingsCompareDialog</name>
    <message>
        <location filename="../app/SettingsCompareDialog.ui" line="+6"/>
        <source>Сравнение настроек</source>
        <translation>Settings comparison</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Отличающиеся настройки</source>
        <translation>Differing settings</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Страница</source>
        <translation>Page</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Настройка</source>
        <translation>Setting</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>В окне</source>
        <translation>In the window</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>В файле</source>
        <translation>In the file</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Взять из файла</source>
        <translation>Take from file</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Записать в окно значение выбранной настройки из файла</source>
        <translation>Put the file&apos;s value of the chosen setting into the window</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Взять все</source>
        <translation>Take all</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Записать в окно значения всех отличающихся настроек из файла</source>
        <translation>Put the file&apos;s values of all differing settings into the window</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../app/SettingsCompareDialog.cpp" line="+51"/>
        <source>Настройки окна совпадают с файлом %1</source>
        <translation>The window&apos;s settings are the same as in the file %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Настройки окна, которые отличаются от файла %1 (%2):</source>
        <translation>The window&apos;s settings that differ from the file %1 (%2):</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <location filename="../model/SettingsFile.cpp" line="+107"/>
        <source>Не удается открыть файл</source>
        <translation>Can&apos;t open file</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Файл не является файлом настроек</source>
        <translation>The file is not a settings file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Не удается сформировать настройки</source>
        <translation>Can&apos;t build the settings</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Не удается записать файл</source>
        <translation>Can&apos;t write file</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Контрольная сумма файла настроек не совпадает: файл повреждён или изменён. Загрузить его?</source>
        <translation>The settings file&apos;s checksum does not match: the file is damaged or modified. Load it anyway?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Файлы настроек (*.zsf)</source>
        <translation>Settings files (*.zsf)</translation>
    </message>
</context>
<context>
    <name>SettingsHistoryDialog</name>
    <message>
        <location filename="../app/SettingsHistoryDialog.ui" line="+6"/>
        <location line="+19"/>
        <source>Предыдущие настройки</source>
        <translation>Previous settings</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Отличия от текущих настроек</source>
        <translation>Differences from the current settings</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../app/SettingsHistoryDialog.cpp" line="+25"/>
        <source>Для устройства %1 ещё нет сохранённых настроек: они сохраняются перед каждой записью.</source>
        <translation>No settings of tracker %1 are kept yet: they are kept before each write.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Настройки устройства %1 перед каждой записью. Выбранные настройки загружаются в окно; на устройство их записывает кнопка «Сохранить».</source>
        <translation>The settings of tracker %1 before each write. The chosen settings are loaded into the window; «Save settings» writes them to the tracker.</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Файл не читается</source>
        <translation>The file cannot be read</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Файл не является файлом настроек</source>
        <translation>The file is not a settings file</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Совпадают с текущими</source>
        <translation>Same as the current ones</translation>
    </message>
</context>
<context>
    <name>StateViewCopy</name>
    <message>
        <location filename="../state/StateViewCopy.cpp" line="+127"/>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>TranslationSettingsWidget</name>
    <message>
        <location filename="../settings/TranslationSettingsWidget.cpp" line="+27"/>
        <source>&lt;b&gt;Наименование датчика&lt;/b&gt;</source>
        <translation>&lt;b&gt;Sensor&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;b&gt;Передача с треком&lt;/b&gt;</source>
        <translation>&lt;b&gt;Send sensor with track&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;b&gt;Передача с периодом&lt;/b&gt;</source>
        <translation>&lt;b&gt;Send sensor with period&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;b&gt;Передача при изменении&lt;/b&gt;</source>
        <translation>&lt;b&gt;Send sensor by change&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>Если галочка установлена, показания датчика будут передаваться с каждой новой точкой трека</source>
        <translation>If checked, the sensor value is sent with every new track point</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Если галочка установлена, показания датчика будут передаваться с фиксированным периодом, в секундах</source>
        <translation>If checked, the sensor value is sent with a fixed period, in seconds</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Если галочка установлена, показания датчика будут передаваться при изменении более чем на указанную величину</source>
        <translation>If checked, the sensor value is sent when it changes by more than the given amount</translation>
    </message>
    <message>
        <location filename="../model/TransmissionRules.cpp" line="+18"/>
        <source>&lt;b&gt;Системные датчики&lt;/b&gt;</source>
        <translation>&lt;b&gt;System sensors&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;b&gt;Навигационные датчики&lt;/b&gt;</source>
        <translation>&lt;b&gt;Navigation sensors&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;b&gt;Входы/выходы&lt;/b&gt;</source>
        <translation>&lt;b&gt;Inputs/outputs&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;b&gt;Датчики сотовой сети&lt;/b&gt;</source>
        <translation>&lt;b&gt;GSM network sensors&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;b&gt;Датчики CAN-шины&lt;/b&gt;</source>
        <translation>CAN-bus sensors</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;b&gt;Датчики Радиометок&lt;/b&gt;</source>
        <translation>&lt;b&gt;NRF beacons sensors&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;b&gt;Датчики весов Тензо-М&lt;/b&gt;</source>
        <translation>&lt;b&gt;Tenzo-M weight sensors&lt;/b&gt;</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+55"/>
        <source>Передача с треком</source>
        <translation>Send sensor with track</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Передача с периодом</source>
        <translation>Send sensor with period</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+4"/>
        <source>Передача при изменении</source>
        <translation>Send sensor by change</translation>
    </message>
</context>
<context>
    <name>UserPrompts</name>
    <message>
        <location filename="../app/UserPrompts.cpp" line="-65"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>action_dialog</name>
    <message>
        <location filename="../scenarios/action_dialog.cpp" line="+39"/>
        <source>Настройки сценария %1</source>
        <translation>Настройки сценария %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location line="+35"/>
        <location filename="../model/SettingFieldData.cpp" line="-54"/>
        <source>Не отправлять</source>
        <translation>Не отправлять</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+290"/>
        <location line="+8"/>
        <location line="+8"/>
        <location line="+8"/>
        <source>На время, с:</source>
        <translation>На время, с:</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>Звонок на авторизованный номер</source>
        <translation>Звонок на авторизованный номер</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Включить цифровой выход:</source>
        <translation>Включить цифровой выход:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Выключить цифровой выход:</source>
        <translation>Выключить цифровой выход:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Включить внешний цифровой выход:</source>
        <translation>Включить внешний цифровой выход:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Выключить внешний цифровой выход:</source>
        <translation>Выключить внешний цифровой выход:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Отправить СМС на номер</source>
        <translation>Отправить СМС на номер</translation>
    </message>
    <message>
        <location filename="../scenarios/ActionTables.cpp" line="+34"/>
        <source>Отправка СМС на один из авторизованных телефонных номеров</source>
        <translation>Отправка СМС на один из авторизованных телефонных номеров</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>Текст СМС:</source>
        <translation>Текст СМС:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Сделать фото</source>
        <translation>Сделать фото</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Вспышка поворотников</source>
        <translation>Вспышка поворотников</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрыть все двери</source>
        <translation>Закрыть все двери</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открыть все двери</source>
        <translation>Открыть все двери</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открыть дверь водителя</source>
        <translation>Открыть дверь водителя</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Подать сигнал клаксона</source>
        <translation>Подать сигнал клаксона</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открыть капот</source>
        <translation>Открыть капот</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Запустить двигатель</source>
        <translation>Запустить двигатель</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Остановить двигатель</source>
        <translation>Остановить двигатель</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Запустить webasto</source>
        <translation>Запустить webasto</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Остановить webasto</source>
        <translation>Остановить webasto</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Эмуляция открытия двери водителя</source>
        <translation>Эмуляция открытия двери водителя</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Вспышка поворотникоов и клаксон</source>
        <translation>Вспышка поворотникоов и клаксон</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 3 секунды</source>
        <translation>Закрытие окон 3 секунды</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 7 секунд</source>
        <translation>Закрытие окон 7 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 11 секунд</source>
        <translation>Закрытие окон 11 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 15 секунд</source>
        <translation>Закрытие окон 15 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 19 секунд</source>
        <translation>Закрытие окон 19 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 23 секунды</source>
        <translation>Закрытие окон 23 секунды</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Закрытие окон 29 секунд</source>
        <translation>Закрытие окон 29 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 3 секунды</source>
        <translation>Открытие окон 3 секунды</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 7 секунд</source>
        <translation>Открытие окон 7 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 11 секунд</source>
        <translation>Открытие окон 11 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 15 секунд</source>
        <translation>Открытие окон 15 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 19 секунд</source>
        <translation>Открытие окон 19 секунд</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 23 секунды</source>
        <translation>Открытие окон 23 секунды</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Открытие окон 29 секунд</source>
        <translation>Открытие окон 29 секунд</translation>
    </message>
</context>
<context>
    <name>combo_widget</name>
    <message>
        <location filename="../settings/combo_widget.cpp" line="+59"/>
        <source>%1 (неизвестно)</source>
        <translation>%1 (unknown)</translation>
    </message>
</context>
<context>
    <name>connection_window</name>
    <message>
        <location filename="../app/connection_window.ui" line="+23"/>
        <source>Выбор соединения</source>
        <translation>Connection details</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Соединиться через USB</source>
        <translation>Connect through USB</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+52"/>
        <source>Порт:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <location line="-42"/>
        <source>Последовательный порт</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Соединиться по TCP</source>
        <translation>Connect through TCP</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Адрес:</source>
        <translation>IP-address:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Адрес сервера</source>
        <translation>Server address</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Порт сервера</source>
        <translation>Server port</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Соединиться</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../app/connection_window.cpp" line="+161"/>
        <source>Укажите адрес сервера</source>
        <translation>Enter the server address</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Укажите номер порта от 1 до 65535</source>
        <translation>Enter a port number from 1 to 65535</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Не удалось сохранить адрес сервера в файл %1. Соединение будет выполнено, но при следующем запуске адрес придётся ввести снова.</source>
        <translation>Could not save the server address to the file %1. The connection goes ahead, but the address will have to be entered again at the next start.</translation>
    </message>
</context>
<context>
    <name>line_edit_widget</name>
    <message>
        <location filename="../settings/line_edit_widget.cpp" line="+69"/>
        <source>Показать</source>
        <translation>Show</translation>
    </message>
    <message>
        <location line="+142"/>
        <source>Пока сохранено прежнее значение.</source>
        <translation>The previous value is kept for now.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Текст длиннее поля (%1 байт): сократите его.</source>
        <translation>The text is longer than the field (%1 bytes): shorten it.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Введите все %1 шестнадцатеричных цифр или очистите поле.</source>
        <translation>Enter all %1 hexadecimal digits or clear the field.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Введите только цифры.</source>
        <translation>Enter digits only.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Введите число не больше %1.</source>
        <translation>Enter a number not greater than %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Введите значение полностью.</source>
        <translation>Enter the whole value.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Часть символов не входит в кодировку Windows-1251 и сохранена как «?»: замените их.</source>
        <translation>Some characters are not in the Windows-1251 encoding and were stored as “?”: replace them.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Символы «%1» не входят в кодировку Windows-1251 и сохранены как «?»: замените их.</source>
        <translation>The characters “%1” are not in the Windows-1251 encoding and were stored as “?”: replace them.</translation>
    </message>
</context>
<context>
    <name>login_password_dialog</name>
    <message>
        <location filename="../app/login_password_dialog.cpp" line="+28"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>scenario_widget</name>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="-176"/>
        <source>Датчик 1:</source>
        <translation>Sensor 1:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Датчик 2:</source>
        <translation>Sensor 2:</translation>
    </message>
    <message>
        <location filename="../scenarios/scenario_widget.cpp" line="+83"/>
        <source>Сценарий %1</source>
        <translation>Scenario %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../model/SettingFieldData.cpp" line="-8"/>
        <location line="+4"/>
        <location line="+8"/>
        <location line="+4"/>
        <source>Показания:</source>
        <translation>Sensor data:</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../model/SettingFieldData.cpp" line="+4"/>
        <source>И</source>
        <translation>AND</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Действие</source>
        <translation>Действие</translation>
    </message>
    <message>
        <location filename="../model/SettingFieldData.cpp" line="-280"/>
        <location line="+1"/>
        <source>Стали меньше</source>
        <translation>Became less</translation>
    </message>
    <message>
        <location line="-1"/>
        <location line="+1"/>
        <source>Стали больше</source>
        <translation>Became more</translation>
    </message>
    <message>
        <location line="-1"/>
        <location line="+1"/>
        <source>Изменились</source>
        <translation>Changed</translation>
    </message>
    <message>
        <location line="-1"/>
        <location line="+1"/>
        <source>Стали равны</source>
        <translation>Became equal</translation>
    </message>
</context>
<context>
    <name>select_device_dialog</name>
    <message>
        <location filename="../app/select_device_dialog.ui" line="+6"/>
        <source>Выберите устройство</source>
        <translation>Device selection</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Фильтр устройств</source>
        <translation>Device filter</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Фильтр</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Устройства</source>
        <translation>Devices</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>usb_handler</name>
    <message>
        <location filename="../worker/usb_handler.cpp" line="+174"/>
        <source>Устройство отключено</source>
        <translation>Device disconnected</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+126"/>
        <source>Устройство подключено</source>
        <translation>Device connected</translation>
    </message>
    <message>
        <location filename="../worker/TrackerTransfers.cpp" line="+129"/>
        <location line="+58"/>
        <source>Загрузка настроек</source>
        <translation>Downloading settings</translation>
    </message>
    <message>
        <location line="-105"/>
        <source>Передача настроек</source>
        <translation>Uploading settings</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Настройки устройства не сохранены, передача отменена: </source>
        <translation>The tracker&apos;s settings could not be kept, nothing was uploaded: </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Проверка настроек</source>
        <translation>Checking settings</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Настройки переданы, но не проверены: ошибка загрузки</source>
        <translation>Settings uploaded but not checked: downloading error</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Настройки устройства отличаются от переданных: </source>
        <translation>The tracker holds other settings than were uploaded: </translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Прошивка успешно загружена - устройство отключено</source>
        <translation>Firmware transferred, device disconnected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Передача прошивки отменена</source>
        <translation>Fermware uploading cancelled</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>LOG файл успешно загружен</source>
        <translation>LOG file downloaded</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ошибка загрузки LOG-файла</source>
        <translation>LOG file downloading error</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Загрузка LOG-файла отменена</source>
        <translation>LOG file downloading cancelled</translation>
    </message>
    <message>
        <location filename="../model/DeviceCommandData.cpp" line="-118"/>
        <source>Отправлена команда на перезагрузку устройства - устройство отключено</source>
        <translation>Reset command sent, device disconnected</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Отправлена команда на очистку черного ящика - устройство отключено</source>
        <translation>Black box clean command sent, device disconnected</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Отправлена команда на сброс к заводским настройкам - устройство отключено</source>
        <translation>Factory reset command sent, device disconnected</translation>
    </message>
    <message>
        <location filename="../worker/usb_handler.cpp" line="+144"/>
        <source>Ошибка получения информации о CAN процессоре</source>
        <translation>CAN-mcu info downloading error</translation>
    </message>
    <message>
        <location line="-169"/>
        <source>Поиск устройства</source>
        <translation>Searhing device</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Устройство найдено, авторизация</source>
        <translation>Device found, authorization</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ошибка авторизации</source>
        <translation>Authorization error</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+10"/>
        <source>Ошибка подключения</source>
        <translation>Connection error</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Устройство не найдено</source>
        <translation>Device not found</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Устройство занято другим конфигуратором</source>
        <translation>Device is busy by another configurator</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Устройство не отвечает</source>
        <translation>No answer from device</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Введен неверный пин-код</source>
        <translation>Incorrect PIN</translation>
    </message>
    <message>
        <location line="-218"/>
        <source>Невозможно соединиться с сервером</source>
        <translation>Can&apos;t connect to server</translation>
    </message>
    <message>
        <location filename="../worker/DeviceActions.cpp" line="+194"/>
        <location filename="../worker/usb_handler.cpp" line="+274"/>
        <source>Чтение параметра </source>
        <translation>Reading parameter </translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Передача параметра </source>
        <translation>Upload parameter </translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Отправка команды</source>
        <translation>Sending command</translation>
    </message>
    <message>
        <location filename="../model/DeviceCommandData.cpp" line="+4"/>
        <source>Отправлена команда &quot;Сделать фото&quot;</source>
        <translation>Make photo command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Сделать фото&quot;</source>
        <translation>Make photo command error</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Моргнуть габаритами&quot;</source>
        <translation>Blinker flash command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Моргнуть габаритами&quot;</source>
        <translation>Blinker flash command error</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Отправлена команда &quot;Закрыть двери&quot;</source>
        <translation>Close doors command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрыть двери&quot;</source>
        <translation>Close door command error</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Отправлена команда &quot;Клаксон&quot;</source>
        <translation>Отправлена команда &quot;Клаксон&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Клаксон&quot;</source>
        <translation>Ошибка выполнения команды &quot;Клаксон&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Открыть капот&quot;</source>
        <translation>Отправлена команда &quot;Открыть капот&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открыть капот&quot;</source>
        <translation>Ошибка выполнения команды &quot;Открыть капот&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Остановить двигатель&quot;</source>
        <translation>Отправлена команда &quot;Остановить двигатель&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Остановить двигатель&quot;</source>
        <translation>Ошибка выполнения команды &quot;Остановить двигатель&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Запустить двигатель&quot;</source>
        <translation>Отправлена команда &quot;Запустить двигатель&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Запустить двигатель&quot;</source>
        <translation>Ошибка выполнения команды &quot;Запустить двигатель&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Запустить вебасто&quot;</source>
        <translation>Отправлена команда &quot;Запустить вебасто&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Запустить вебасто&quot;</source>
        <translation>Ошибка выполнения команды &quot;Запустить вебасто&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Остановить вебасто&quot;</source>
        <translation>Отправлена команда &quot;Остановить вебасто&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Остановить вебасто&quot;</source>
        <translation>Ошибка выполнения команды &quot;Остановить вебасто&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Эмуляция двери водителя&quot;</source>
        <translation>Отправлена команда &quot;Эмуляция двери водителя&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Эмуляция двери водителя&quot;</source>
        <translation>Ошибка выполнения команды &quot;Эмуляция двери водителя&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Поворотники + клаксон&quot;</source>
        <translation>Отправлена команда &quot;Поворотники + клаксон&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Поворотники + клаксон&quot;</source>
        <translation>Ошибка выполнения команды &quot;Поворотники + клаксон&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Закрытие окон 3 секунды&quot;</source>
        <translation>Отправлена команда &quot;Закрытие окон 3 секунды&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 3 секунды&quot;</source>
        <translation>Ошибка выполнения команды &quot;Закрытие окон 3 секунды&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Закрытие окон 7 секунд&quot;</source>
        <translation>Отправлена команда &quot;Закрытие окон 7 секунд&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 7 секунд&quot;</source>
        <translation>Ошибка выполнения команды &quot;Закрытие окон 7 секунд&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Закрытие окон 11 секунд&quot;</source>
        <translation>Отправлена команда &quot;Закрытие окон 11 секунд&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 11 секунд&quot;</source>
        <translation>Ошибка выполнения команды &quot;Закрытие окон 11 секунд&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Закрытие окон 15 секунд&quot;</source>
        <translation>Отправлена команда &quot;Закрытие окон 15 секунд&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 15 секунд&quot;</source>
        <translation>Ошибка выполнения команды &quot;Закрытие окон 15 секунд&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Закрытие окон 19 секунд&quot;</source>
        <translation>Отправлена команда &quot;Закрытие окон 19 секунд&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 19 секунд&quot;</source>
        <translation>Ошибка выполнения команды &quot;Закрытие окон 19 секунд&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Закрытие окон 23 секунды&quot;</source>
        <translation>Отправлена команда &quot;Закрытие окон 23 секунды&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 23 секунды&quot;</source>
        <translation>Ошибка выполнения команды &quot;Закрытие окон 23 секунды&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Закрытие окон 29 секунд&quot;</source>
        <translation>Отправлена команда &quot;Закрытие окон 29 секунд&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 29 секунд&quot;</source>
        <translation>Ошибка выполнения команды &quot;Закрытие окон 29 секунд&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Открытие окон 3 секунды&quot;</source>
        <translation>Отправлена команда &quot;Открытие окон 3 секунды&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 3 секунды&quot;</source>
        <translation>Ошибка выполнения команды &quot;Открытие окон 3 секунды&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Открытие окон 7 секунд&quot;</source>
        <translation>Отправлена команда &quot;Открытие окон 7 секунд&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 7 секунд&quot;</source>
        <translation>Ошибка выполнения команды &quot;Открытие окон 7 секунд&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Открытие окон 11 секунд&quot;</source>
        <translation>Отправлена команда &quot;Открытие окон 11 секунд&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 11 секунд&quot;</source>
        <translation>Ошибка выполнения команды &quot;Открытие окон 11 секунд&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Открытие окон 15 секунд&quot;</source>
        <translation>Отправлена команда &quot;Открытие окон 15 секунд&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 15 секунд&quot;</source>
        <translation>Ошибка выполнения команды &quot;Открытие окон 15 секунд&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Открытие окон 19 секунд&quot;</source>
        <translation>Отправлена команда &quot;Открытие окон 19 секунд&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 19 секунд&quot;</source>
        <translation>Ошибка выполнения команды &quot;Открытие окон 19 секунд&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Открытие окон 23 секунды&quot;</source>
        <translation>Отправлена команда &quot;Открытие окон 23 секунды&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 23 секунды&quot;</source>
        <translation>Ошибка выполнения команды &quot;Открытие окон 23 секунды&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Открытие окон 29 секунд&quot;</source>
        <translation>Отправлена команда &quot;Открытие окон 29 секунд&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 29 секунд&quot;</source>
        <translation>Ошибка выполнения команды &quot;Открытие окон 29 секунд&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Запуск самодиагностики&quot;</source>
        <translation>Отправлена команда &quot;Запуск самодиагностики&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Запуск самодиагностики&quot;</source>
        <translation>Ошибка выполнения команды &quot;Запуск самодиагностики&quot;</translation>
    </message>
    <message>
        <location line="-101"/>
        <source>Отправлена команда &quot;Открыть двери&quot;</source>
        <translation>Open doors command sent</translation>
    </message>
    <message>
        <location filename="../worker/TrackerTransfers.cpp" line="-56"/>
        <source>Ошибка загрузки прошивки</source>
        <translation>Firmware uploading error</translation>
    </message>
    <message>
        <location filename="../model/DeviceCommandData.cpp" line="+1"/>
        <source>Ошибка выполнения команды &quot;Открыть двери&quot;</source>
        <translation>Open doors command error</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Отправлена команда &quot;Открыть дверь водителя&quot;</source>
        <translation>Open drivers door command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открыть дверь водителя&quot;</source>
        <translation>Open drivers door command error</translation>
    </message>
    <message>
        <location filename="../worker/TrackerTransfers.cpp" line="-187"/>
        <source>Передача фрагмента </source>
        <translation>Uploading chunk </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> из </source>
        <translation> from </translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Настройки переданы</source>
        <translation>Settings uploaded</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+25"/>
        <source>Передача настроек отменена</source>
        <translation>Settings uploading cancelled</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>Ошибка передачи настроек</source>
        <translation>Settings uploading error</translation>
    </message>
    <message>
        <location filename="../worker/FirmwareFile.cpp" line="+41"/>
        <source>Файл не найден</source>
        <translation>File not found</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ошибка открытия файла</source>
        <translation>File opening error</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Файл прошивки пуст</source>
        <translation>The firmware file is empty</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Файл прошивки слишком велик</source>
        <translation>The firmware file is too large</translation>
    </message>
    <message>
        <location filename="../worker/TrackerTransfers.cpp" line="+145"/>
        <source>ПО CAN-процессора передано на устройство</source>
        <translation>CAN mcu firmware uploaded to device</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Передача ПО отменена</source>
        <translation>Firmware uploading cancelled</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка передачи ПО на устройство</source>
        <translation>Firmware uploading error</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Загрузка LOG-файла</source>
        <translation>Downloading LOG</translation>
    </message>
    <message>
        <location line="-130"/>
        <location line="+56"/>
        <source>Ошибка загрузк настроек</source>
        <translation>Settings downloading error</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Загрузка настроек отменена</source>
        <translation>Settings downloading cancelled</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Настройки загружены</source>
        <translation>Settings downloaded</translation>
    </message>
    <message>
        <location filename="../worker/DeviceActions.h" line="+33"/>
        <source>Связь с устройством потеряна: режим добавления датчиков не выключен</source>
        <translation>Device connection lost: the sensor add mode is still on in the device</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Связь с устройством потеряна: режим добавления ключей не выключен</source>
        <translation>Device connection lost: the dallas keys add mode is still on in the device</translation>
    </message>
</context>
</TS>
