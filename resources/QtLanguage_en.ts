<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Configuration</name>
    <message>
        <location filename="../model/Configuration.cpp" line="+52"/>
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
        <location line="+17"/>
        <location line="+20"/>
        <source>номер порта от 1 до 65535</source>
        <translation>a port number from 1 to 65535</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../app/MainWindow.ui" line="+1026"/>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Навигация</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <location line="+62"/>
        <location line="+514"/>
        <source>Входы/выходы</source>
        <translation>Inputs/outputs</translation>
    </message>
    <message>
        <location line="-452"/>
        <source>Сеть</source>
        <translation>GSM network</translation>
    </message>
    <message>
        <location line="+597"/>
        <source>Загрузить настройки из файла</source>
        <translation>Download settings from file</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Сохранить настройки в файл</source>
        <translation>Save settings to file</translation>
    </message>
    <message>
        <location line="-516"/>
        <source>Соединение</source>
        <translation>Server connection</translation>
    </message>
    <message>
        <location line="+68"/>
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
        <location line="+131"/>
        <source>Считать LOG</source>
        <translation>Read LOG</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Сохранить в файл</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Очистить окно</source>
        <translation>Clear window</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Запустить тесты</source>
        <translation>Run tests</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Настройки принтера</source>
        <translation>Printer settings</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Этикетка</source>
        <translation>Label</translation>
    </message>
    <message>
        <location line="-1412"/>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Диагностика</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Обновление</source>
        <translation>FW update</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Загрузить</source>
        <translation>Get settings</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Сохранить</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <location line="+302"/>
        <location filename="../app/MainWindow.cpp" line="+326"/>
        <location line="+267"/>
        <source>Соединиться</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location filename="../app/MainWindow.cpp" line="-285"/>
        <location line="+285"/>
        <source>Отключиться</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <location line="-318"/>
        <source>Конфигуратор </source>
        <translation>Configurator </translation>
    </message>
    <message>
        <location line="-198"/>
        <location line="+515"/>
        <source>:/icons/Zarvo_logo.png</source>
        <translation>:/icons/Zarvo_logo_en.png</translation>
    </message>
    <message>
        <location line="-416"/>
        <source>Соединение не установлено</source>
        <translation>No connection</translation>
    </message>
    <message>
        <location line="+151"/>
        <source>Устройство отключено</source>
        <translation>Device disconnected</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Потеряно соединение с устройством, проверьте подключение</source>
        <translation>Device connection lost, please check connection</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Введите pin-код</source>
        <translation>Enter PIN-code</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>PIN:</source>
        <translation>PIN:</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Попытка передачи пустых настроек</source>
        <translation>Settings is empty</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Режим добавления датчиков</source>
        <translation>Temperature sensor add mode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Включен режм добавления. Подключите новые датчики к устройству, затем нажмите ок. Датчики будут добавлены автоматически.</source>
        <translation>Add mode is active. Please, connect sensors to device, then press ok button. Sensor will register automatically.</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+15"/>
        <source>Добавление невозможно</source>
        <translation>Operation impossible</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>Для добавления датчиков необходимо подключить устройство</source>
        <translation>Device must be connected</translation>
    </message>
    <message>
        <location line="+19"/>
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
        <location filename="../app/DevicePages.cpp" line="+31"/>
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
        <location line="+2"/>
        <source>Радиометки</source>
        <translation>NRF beacons</translation>
    </message>
    <message>
        <location filename="../app/MainWindow.cpp" line="-114"/>
        <source>Устройства не найдены</source>
        <translation>Devices not found</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>В данный момент к серверу не подключено ни одно устройство</source>
        <translation>No one device is not connected to server</translation>
    </message>
    <message>
        <location filename="../app/FileActions.cpp" line="+26"/>
        <source>Загрузка невозможна</source>
        <translation>Update impossible</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Для загрузки ПО необходимо подключить устройство</source>
        <translation>For FW update, please, connect the device</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Выберите файл прошивки</source>
        <translation>Choose firmware file</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Файлы прошивок Zarvo (*.zbf)</source>
        <translation>Zarvo FW files (*.zbf)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Файл прошивки пуст</source>
        <translation>The firmware file is empty</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Файл прошивки слишком велик</source>
        <translation>The firmware file is too large</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+26"/>
        <source>Укажите место сохранения</source>
        <translation>Choose save directory</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>Файлы LOG (*.log)</source>
        <translation>LOG files (*.log)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Не удается открыть файл, возможно он открыт в другом приложении</source>
        <translation>Can&apos;t open file, may be it busy</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Контрольная сумма файла настроек не может быть проверена: %1</source>
        <translation>The settings file checksum cannot be checked: %1</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Выберите файл настроек</source>
        <translation>Choose settings file</translation>
    </message>
    <message>
        <location filename="../settings/GeozonesPage.cpp" line="+30"/>
        <source>Наименование геозоны</source>
        <translation>Geofence</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Широта</source>
        <translation>Lat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Долгота</source>
        <translation>Lon</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Радиус, м.</source>
        <translation>Radius, m.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Геозона %1:</source>
        <translation>Geofence %1:</translation>
    </message>
    <message>
        <location filename="../settings/PowerPage.cpp" line="+16"/>
        <source>Засыпать после выключения зажигания через, мин:</source>
        <translation>Sleep after ignition off, min:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Засыпать после остановки через, мин:</source>
        <translation>Sleep after stop, min:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Засыпать после пробуждения через, мин:</source>
        <translation>Sleep after wake up, min:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Засыпать при выполнении всех выбранных условий</source>
        <translation>Sleep only when all selected conditions are met</translation>
    </message>
    <message>
        <location line="+1"/>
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
        <location line="+5"/>
        <source>Просыпаться по включению зажигания</source>
        <translation>Wake up by ignition</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Если галочка установлена, то устройство проснется при включени зажигания</source>
        <translation>If checked, the device wakes up when the ignition is switched on</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Просыпаться по движению</source>
        <translation>Wake up by accelerometer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Если галочка установлена, то устройство проснется при наличии движения</source>
        <translation>If checked, the device wakes up when it moves</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Просыпаться по времени, мин:</source>
        <translation>Wake up after fall sleep in, min:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Если галочка установлена, то устройство проснется через заданное количество
минут после перехода в спящий режим, даже если отсутствует движение и зажигание выключено</source>
        <translation>If checked, the device wakes up the given number of
minutes after falling asleep, even without movement and with the ignition off</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Просыпаться по активности на CAN-шине</source>
        <translation>Wake up by CAN-bus activity</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Если галочка установлена, то устройство проснется при наличии активности на CAN-шине автомобиля</source>
        <translation>If checked, the device wakes up when there is activity on the vehicle&apos;s CAN bus</translation>
    </message>
    <message>
        <location filename="../settings/SecurityPage.cpp" line="+52"/>
        <source>Пин-код доступа к устройству:</source>
        <translation>Device acess PIN:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Защитить устройство пин-кодом при использовании USB, Bluetooth, SMS-команд:</source>
        <translation>Protect device by PIN for USB, Bluetooth, SMS access:</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Авторизованные телефоны</source>
        <translation>Autorized phone numbers</translation>
    </message>
    <message>
        <location line="-58"/>
        <source>Номер телефона %1:</source>
        <translation>Phone number %1:</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Авторизованные ключи</source>
        <translation>Authorized dallas keys</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>Ключ %1</source>
        <translation>Dallas key %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Добавить ключи</source>
        <translation>Add dallas keys</translation>
    </message>
    <message>
        <location filename="../settings/TrackPage.cpp" line="+17"/>
        <source>Записывать трек по времени, сек:</source>
        <translation>Record track by time, seconds:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Если галочка установлена, то точки трека будут
записываться через заданный промежутокк времени</source>
        <translation>If checked, track points are
recorded after the given period of time</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Записывать трек по расстоянию, м:</source>
        <translation>Record track by distance, meters:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Если галочка установлена, то точки трека будут
записываться при прохождении заданного расстояния</source>
        <translation>If checked, track points are
recorded after the given distance</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Записывать трек по курсу, град:</source>
        <translation>Record track by direction, degrees:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Если галочка установлена, то точки трека будут
записываться при изменении курса на заданную величину</source>
        <translation>If checked, track points are
recorded when the course changes by the given angle</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Фильтровать трек при остановках</source>
        <translation>Filter track on stop</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Если галочка установлена, то на остановках
выбросы трека будут игнорироваться</source>
        <translation>If checked, track outliers
are ignored at stops</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Фильтровать трек по HDOP:</source>
        <translation>Don&apos;t record track if HDOP greather than:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Если галочка установлена, то при превышени HDOP
заданного значения трек записываться не будет</source>
        <translation>If checked, no track is recorded
while HDOP exceeds the given value</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сбрасывать одометр на стоянках</source>
        <translation>Reset GPS odometer on stop</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Если галочка установлена, то при фиксации остановки
встроенный одометр будет сброшен</source>
        <translation>If checked, the built-in odometer
is reset when a stop is detected</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Считать пробег только при включенном зажигании</source>
        <translation>Increment odometer only when ignition is on</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Если галочка установлена, то показания встроенного одометра будут увеличиваться только при подключенном зажигании</source>
        <translation>If checked, the built-in odometer counts only while the ignition is on</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Запоминать последние координаты</source>
        <translation>Remember last position</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Если галочка установлена, то при невозможности решения навигационной задачи будет использоваться последняя валидная координата</source>
        <translation>If checked, the last valid position is used while there is no navigation fix</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../state/StateValueFormat.cpp" line="+30"/>
        <source>нет связи</source>
        <translation>no connection</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>на связи</source>
        <translation>connected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>отключен(а) в настройках</source>
        <translation>disabled in settings</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <location filename="../model/SettingsFile.cpp" line="+98"/>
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
    <name>UserPrompts</name>
    <message>
        <location filename="../app/UserPrompts.cpp" line="+25"/>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>connection_window</name>
    <message>
        <location filename="../app/connection_window.ui" line="+35"/>
        <source>Выбор соединения</source>
        <translation>Connection details</translation>
    </message>
    <message>
        <location line="+8"/>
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
        <location filename="../app/connection_window.cpp" line="+102"/>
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
        <location filename="../settings/line_edit_widget.cpp" line="+66"/>
        <source>Показать</source>
        <translation>Show</translation>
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
        <location filename="../worker/usb_handler.cpp" line="+162"/>
        <source>Устройство отключено</source>
        <translation>Device disconnected</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+79"/>
        <source>Устройство подключено</source>
        <translation>Device connected</translation>
    </message>
    <message>
        <location filename="../worker/TrackerTransfers.cpp" line="+86"/>
        <source>Загрузка настроек</source>
        <translation>Downloading settings</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>Передача настроек</source>
        <translation>Uploading settings</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Прошивка успешно загружена - устройство отключено</source>
        <translation>Firmware transferred, device disconnected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Передача прошивки отменена</source>
        <translation>Fermware uploading cancelled</translation>
    </message>
    <message>
        <location line="+35"/>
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
        <location filename="../worker/DeviceActions.cpp" line="+78"/>
        <source>Отправлена команда на перезагрузку устройства - устройство отключено</source>
        <translation>Reset command sent, device disconnected</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Отправлена команда на очистку черного ящика - устройство отключено</source>
        <translation>Black box clean command sent, device disconnected</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Отправлена команда на сброс к заводским настройкам - устройство отключено</source>
        <translation>Factory reset command sent, device disconnected</translation>
    </message>
    <message>
        <location filename="../worker/usb_handler.cpp" line="+123"/>
        <source>Ошибка получения информации о CAN процессоре</source>
        <translation>CAN-mcu info downloading error</translation>
    </message>
    <message>
        <location line="-137"/>
        <source>Поиск устройства</source>
        <translation>Searhing device</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Устройство найдено, авторизация</source>
        <translation>Device found, authorization</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ошибка авторизации</source>
        <translation>Authorization error</translation>
    </message>
    <message>
        <location line="+14"/>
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
        <location line="+20"/>
        <source>Устройство не отвечает</source>
        <translation>No answer from device</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Введен неверный пин-код</source>
        <translation>Incorrect PIN</translation>
    </message>
    <message>
        <location line="-167"/>
        <source>Невозможно соединиться с сервером</source>
        <translation>Can&apos;t connect to server</translation>
    </message>
    <message>
        <location filename="../worker/DeviceActions.cpp" line="+92"/>
        <location filename="../worker/usb_handler.cpp" line="+206"/>
        <source>Чтение параметра </source>
        <translation>Reading parameter </translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Передача параметра </source>
        <translation>Upload parameter </translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Отправка команды</source>
        <translation>Sending command</translation>
    </message>
    <message>
        <location filename="../worker/DeviceCommands.cpp" line="+10"/>
        <source>Отправлена команда &quot;Сделать фото&quot;</source>
        <translation>Make photo command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Сделать фото&quot;</source>
        <translation>Make photo command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Моргнуть габаритами&quot;</source>
        <translation>Blinker flash command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Моргнуть габаритами&quot;</source>
        <translation>Blinker flash command error</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Закрыть двери&quot;</source>
        <translation>Close doors command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрыть двери&quot;</source>
        <translation>Close door command error</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Клаксон&quot;</source>
        <translation>Horn command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Клаксон&quot;</source>
        <translation>Horn command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Открыть капот&quot;</source>
        <translation>Open hood command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открыть капот&quot;</source>
        <translation>Open hood command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Остановить двигатель&quot;</source>
        <translation>Stop engine command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Остановить двигатель&quot;</source>
        <translation>Stop engine command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Запустить двигатель&quot;</source>
        <translation>Start engine command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Запустить двигатель&quot;</source>
        <translation>Start engine command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Запустить вебасто&quot;</source>
        <translation>Start Webasto heater command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Запустить вебасто&quot;</source>
        <translation>Start Webasto heater command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Остановить вебасто&quot;</source>
        <translation>Stop Webasto heater command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Остановить вебасто&quot;</source>
        <translation>Stop Webasto heater command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Эмуляция двери водителя&quot;</source>
        <translation>Driver&apos;s door emulation command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Эмуляция двери водителя&quot;</source>
        <translation>Driver&apos;s door emulation command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Поворотники + клаксон&quot;</source>
        <translation>Turn signals and horn command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Поворотники + клаксон&quot;</source>
        <translation>Turn signals and horn command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Закрытие окон 3 секунды&quot;</source>
        <translation>Close windows for 3 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 3 секунды&quot;</source>
        <translation>Close windows for 3 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Закрытие окон 7 секунд&quot;</source>
        <translation>Close windows for 7 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 7 секунд&quot;</source>
        <translation>Close windows for 7 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Закрытие окон 11 секунд&quot;</source>
        <translation>Close windows for 11 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 11 секунд&quot;</source>
        <translation>Close windows for 11 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Закрытие окон 15 секунд&quot;</source>
        <translation>Close windows for 15 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 15 секунд&quot;</source>
        <translation>Close windows for 15 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Закрытие окон 19 секунд&quot;</source>
        <translation>Close windows for 19 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 19 секунд&quot;</source>
        <translation>Close windows for 19 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Закрытие окон 23 секунды&quot;</source>
        <translation>Close windows for 23 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 23 секунды&quot;</source>
        <translation>Close windows for 23 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Закрытие окон 29 секунд&quot;</source>
        <translation>Close windows for 29 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Закрытие окон 29 секунд&quot;</source>
        <translation>Close windows for 29 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Открытие окон 3 секунды&quot;</source>
        <translation>Open windows for 3 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 3 секунды&quot;</source>
        <translation>Open windows for 3 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Открытие окон 7 секунд&quot;</source>
        <translation>Open windows for 7 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 7 секунд&quot;</source>
        <translation>Open windows for 7 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Открытие окон 11 секунд&quot;</source>
        <translation>Open windows for 11 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 11 секунд&quot;</source>
        <translation>Open windows for 11 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Открытие окон 15 секунд&quot;</source>
        <translation>Open windows for 15 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 15 секунд&quot;</source>
        <translation>Open windows for 15 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Открытие окон 19 секунд&quot;</source>
        <translation>Open windows for 19 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 19 секунд&quot;</source>
        <translation>Open windows for 19 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Открытие окон 23 секунды&quot;</source>
        <translation>Open windows for 23 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 23 секунды&quot;</source>
        <translation>Open windows for 23 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Открытие окон 29 секунд&quot;</source>
        <translation>Open windows for 29 seconds command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открытие окон 29 секунд&quot;</source>
        <translation>Open windows for 29 seconds command error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлена команда &quot;Запуск самодиагностики&quot;</source>
        <translation>Start self-diagnostics command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Запуск самодиагностики&quot;</source>
        <translation>Start self-diagnostics command error</translation>
    </message>
    <message>
        <location line="-51"/>
        <source>Отправлена команда &quot;Открыть двери&quot;</source>
        <translation>Open doors command sent</translation>
    </message>
    <message>
        <location filename="../worker/TrackerTransfers.cpp" line="-35"/>
        <source>Ошибка загрузки прошивки</source>
        <translation>Firmware uploading error</translation>
    </message>
    <message>
        <location filename="../worker/DeviceCommands.cpp" line="+1"/>
        <source>Ошибка выполнения команды &quot;Открыть двери&quot;</source>
        <translation>Open doors command error</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлена команда &quot;Открыть дверь водителя&quot;</source>
        <translation>Open drivers door command sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка выполнения команды &quot;Открыть дверь водителя&quot;</source>
        <translation>Open drivers door command error</translation>
    </message>
    <message>
        <location filename="../worker/TrackerTransfers.cpp" line="-116"/>
        <source>Передача фрагмента </source>
        <translation>Uploading chunk </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> из </source>
        <translation> from </translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Настройки переданы</source>
        <translation>Settings uploaded</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Передача настроек отменена</source>
        <translation>Settings uploading cancelled</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка передачи настроек</source>
        <translation>Settings uploading error</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Файл не найден</source>
        <translation>File not found</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+11"/>
        <source>Ошибка открытия файла</source>
        <translation>File opening error</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Файл прошивки пуст</source>
        <translation>The firmware file is empty</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Файл прошивки слишком велик</source>
        <translation>The firmware file is too large</translation>
    </message>
    <message>
        <location line="+37"/>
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
        <location line="-84"/>
        <source>Ошибка загрузк настроек</source>
        <translation>Settings downloading error</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Загрузка настроек отменена</source>
        <translation>Settings downloading cancelled</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Настройки загружены</source>
        <translation>Settings downloaded</translation>
    </message>
</context>
</TS>
