<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Configuration</name>
    <message>
        <source>Файл конфигурации %1 не найден или не читается: нет значения %2</source>
        <translation>The configuration file %1 is missing or unreadable: no value %2</translation>
    </message>
    <message>
        <source>В файле конфигурации %1 нет значения %2</source>
        <translation>The configuration file %1 has no value %2</translation>
    </message>
    <message>
        <source>Неверное значение %1 в файле конфигурации %2: ожидается %3</source>
        <translation>Invalid value %1 in the configuration file %2: expected %3</translation>
    </message>
    <message>
        <source>четыре цифры</source>
        <translation>four digits</translation>
    </message>
    <message>
        <source>32 шестнадцатеричные цифры</source>
        <translation>32 hexadecimal digits</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Навигация</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Входы/выходы</source>
        <translation>Inputs/outputs</translation>
    </message>
    <message>
        <source>Сеть</source>
        <translation>GSM network</translation>
    </message>
    <message>
        <source>Загрузить настройки из файла</source>
        <translation>Download settings from file</translation>
    </message>
    <message>
        <source>Сохранить настройки в файл</source>
        <translation>Save settings to file</translation>
    </message>
    <message>
        <source>Соединение</source>
        <translation>Server connection</translation>
    </message>
    <message>
        <source>Передача</source>
        <translation>Data transmission</translation>
    </message>
    <message>
        <source>Трек</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Энергосбережение</source>
        <translation>Power saving</translation>
    </message>
    <message>
        <source>Безопасность</source>
        <translation>Security</translation>
    </message>
    <message>
        <source>Геозоны</source>
        <translation>Geofencing</translation>
    </message>
    <message>
        <source>Сценарии</source>
        <translation>Scenaries</translation>
    </message>
    <message>
        <source>Считать LOG</source>
        <translation>Read LOG</translation>
    </message>
    <message>
        <source>Сохранить в файл</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>Очистить окно</source>
        <translation>Clear window</translation>
    </message>
    <message>
        <source>Запустить тесты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки принтера</source>
        <translation>Printer settings</translation>
    </message>
    <message>
        <source>Этикетка</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Диагностика</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Обновление</source>
        <translation>FW update</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Get settings</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>Соединиться</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Отключиться</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Конфигуратор </source>
        <translation>Configurator </translation>
    </message>
    <message>
        <source>:/icons/Zarvo_logo.png</source>
        <translation>:/icons/Zarvo_logo_en.png</translation>
    </message>
    <message>
        <source>Соединение не установлено</source>
        <translation>No connection</translation>
    </message>
    <message>
        <source>Устройство отключено</source>
        <translation>Device disconnected</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Потеряно соединение с устройством, проверьте подключение</source>
        <translation>Device connection lost, please check connection</translation>
    </message>
    <message>
        <source>Введите pin-код</source>
        <translation>Enter PIN-code</translation>
    </message>
    <message>
        <source>PIN:</source>
        <translation>PIN:</translation>
    </message>
    <message>
        <source>Попытка передачи пустых настроек</source>
        <translation>Settings is empty</translation>
    </message>
    <message>
        <source>Режим добавления датчиков</source>
        <translation>Temperature sensor add mode</translation>
    </message>
    <message>
        <source>Включен режм добавления. Подключите новые датчики к устройству, затем нажмите ок. Датчики будут добавлены автоматически.</source>
        <translation>Add mode is active. Please, connect sensors to device, then press ok button. Sensor will register automatically.</translation>
    </message>
    <message>
        <source>Добавление невозможно</source>
        <translation>Operation impossible</translation>
    </message>
    <message>
        <source>Для добавления датчиков необходимо подключить устройство</source>
        <translation>Device must be connected</translation>
    </message>
    <message>
        <source>Режим добавления ключей</source>
        <translation>Dallas keys add mode is active</translation>
    </message>
    <message>
        <source>Включен режм добавления. Подключите новые ключи к устройству по одному, затем нажмите ок. Ключи будут добавлены автоматически.</source>
        <translation>Add mode is active. Please, connect keys to device, then press ok button. Keys will register automatically.</translation>
    </message>
    <message>
        <source>Для добавления ключей необходимо подключить устройство</source>
        <translation>Device must be connected</translation>
    </message>
    <message>
        <source>Входы</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>CAN числовые</source>
        <translation>CAN numeric</translation>
    </message>
    <message>
        <source>CAN приборы</source>
        <translation>CAN dashboard</translation>
    </message>
    <message>
        <source>CAN охрана</source>
        <translation>CAN guard</translation>
    </message>
    <message>
        <source>CAN спецтехника</source>
        <translation>CAN special machinery</translation>
    </message>
    <message>
        <source>Блок расширения</source>
        <translation>Input/output extension unit</translation>
    </message>
    <message>
        <source>Радиометки</source>
        <translation>NRF beacons</translation>
    </message>
    <message>
        <source>Устройства не найдены</source>
        <translation>Devices not found</translation>
    </message>
    <message>
        <source>В данный момент к серверу не подключено ни одно устройство</source>
        <translation>No one device is not connected to server</translation>
    </message>
    <message>
        <source>Загрузка невозможна</source>
        <translation>Update impossible</translation>
    </message>
    <message>
        <source>Для загрузки ПО необходимо подключить устройство</source>
        <translation>For FW update, please, connect the device</translation>
    </message>
    <message>
        <source>Выберите файл прошивки</source>
        <translation>Choose firmware file</translation>
    </message>
    <message>
        <source>Файлы прошивок Zarvo (*.zbf)</source>
        <translation>Zarvo FW files (*.zbf)</translation>
    </message>
    <message>
        <source>Файл прошивки пуст</source>
        <translation>The firmware file is empty</translation>
    </message>
    <message>
        <source>Файл прошивки слишком велик</source>
        <translation>The firmware file is too large</translation>
    </message>
    <message>
        <source>Укажите место сохранения</source>
        <translation>Choose save directory</translation>
    </message>
    <message>
        <source>Файлы LOG (*.log)</source>
        <translation>LOG files (*.log)</translation>
    </message>
    <message>
        <source>Не удается открыть файл, возможно он открыт в другом приложении</source>
        <translation>Can't open file, may be it busy</translation>
    </message>
    <message>
        <source>Файлы настроек (*.zsf)</source>
        <translation>Settings files (*.zsf)</translation>
    </message>
    <message>
        <source>Выберите файл настроек</source>
        <translation>Choose settings file</translation>
    </message>
</context>
<context>
    <name>connection_window</name>
    <message>
        <source>Выбор соединения</source>
        <translation>Connection details</translation>
    </message>
    <message>
        <source>Соединиться через USB</source>
        <translation>Connect through USB</translation>
    </message>
    <message>
        <source>Порт:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Соединиться по TCP</source>
        <translation>Connect through TCP</translation>
    </message>
    <message>
        <source>Адрес:</source>
        <translation>IP-address:</translation>
    </message>
    <message>
        <source>Соединиться</source>
        <translation>Connect</translation>
    </message>
</context>
<context>
    <name>usb_handler</name>
    <message>
        <source>Устройство отключено</source>
        <translation>Device disconnected</translation>
    </message>
    <message>
        <source>Устройство подключено</source>
        <translation>Device connected</translation>
    </message>
    <message>
        <source>Загрузка настроек</source>
        <translation>Downloading settings</translation>
    </message>
    <message>
        <source>Передача настроек</source>
        <translation>Uploading settings</translation>
    </message>
    <message>
        <source>Прошивка успешно загружена - устройство отключено</source>
        <translation>Firmware transferred, device disconnected</translation>
    </message>
    <message>
        <source>Передача прошивки отменена</source>
        <translation>Fermware uploading cancelled</translation>
    </message>
    <message>
        <source>LOG файл успешно загружен</source>
        <translation>LOG file downloaded</translation>
    </message>
    <message>
        <source>Ошибка загрузки LOG-файла</source>
        <translation>LOG file downloading error</translation>
    </message>
    <message>
        <source>Загрузка LOG-файла отменена</source>
        <translation>LOG file downloading cancelled</translation>
    </message>
    <message>
        <source>Отправлена команда на перезагрузку устройства - устройство отключено</source>
        <translation>Reset command sent, device disconnected</translation>
    </message>
    <message>
        <source>Отправлена команда на очистку черного ящика - устройство отключено</source>
        <translation>Black box clean command sent, device disconnected</translation>
    </message>
    <message>
        <source>Отправлена команда на сброс к заводским настройкам - устройство отключено</source>
        <translation>Factory reset command sent, device disconnected</translation>
    </message>
    <message>
        <source>Ошибка получения информации о CAN процессоре</source>
        <translation>CAN-mcu info downloading error</translation>
    </message>
    <message>
        <source>Поиск устройства</source>
        <translation>Searhing device</translation>
    </message>
    <message>
        <source>Устройство найдено, авторизация</source>
        <translation>Device found, authorization</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Authorization error</translation>
    </message>
    <message>
        <source>Ошибка подключения</source>
        <translation>Connection error</translation>
    </message>
    <message>
        <source>Устройство не найдено</source>
        <translation>Device not found</translation>
    </message>
    <message>
        <source>Устройство занято другим конфигуратором</source>
        <translation>Device is busy by another configurator</translation>
    </message>
    <message>
        <source>Устройство не отвечает</source>
        <translation>No answer from device</translation>
    </message>
    <message>
        <source>Введен неверный пин-код</source>
        <translation>Incorrect PIN</translation>
    </message>
    <message>
        <source>Невозможно соединиться с сервером</source>
        <translation>Can't connect to server</translation>
    </message>
    <message>
        <source>Чтение параметра </source>
        <translation>Reading parameter </translation>
    </message>
    <message>
        <source>Передача параметра </source>
        <translation>Upload parameter </translation>
    </message>
    <message>
        <source>Отправка команды</source>
        <translation>Sending command</translation>
    </message>
    <message>
        <source>Отправлена команда &quot;Сделать фото&quot;</source>
        <translation>Make photo command sent</translation>
    </message>
    <message>
        <source>Ошибка выполнения команды &quot;Сделать фото&quot;</source>
        <translation>Make photo command error</translation>
    </message>
    <message>
        <source>Отправлена команда &quot;Моргнуть габаритами&quot;</source>
        <translation>Blinker flash command sent</translation>
    </message>
    <message>
        <source>Ошибка выполнения команды &quot;Моргнуть габаритами&quot;</source>
        <translation>Blinker flash command error</translation>
    </message>
    <message>
        <source>Отправлена команда &quot;Закрыть двери&quot;</source>
        <translation>Close doors command sent</translation>
    </message>
    <message>
        <source>Ошибка выполнения команды &quot;Закрыть двери&quot;</source>
        <translation>Close door command error</translation>
    </message>
    <message>
        <source>Отправлена команда &quot;Открыть двери&quot;</source>
        <translation>Open doors command sent</translation>
    </message>
    <message>
        <source>Ошибка выполнения команды &quot;Открыть двери&quot;</source>
        <translation>Open doors command error</translation>
    </message>
    <message>
        <source>Отправлена команда &quot;Открыть дверь водителя&quot;</source>
        <translation>Open drivers door command sent</translation>
    </message>
    <message>
        <source>Ошибка выполнения команды &quot;Открыть дверь водителя&quot;</source>
        <translation>Open drivers door command error</translation>
    </message>
    <message>
        <source>Передача фрагмента </source>
        <translation>Uploading chunk </translation>
    </message>
    <message>
        <source> из </source>
        <translation> from </translation>
    </message>
    <message>
        <source>Настройки переданы</source>
        <translation>Settings uploaded</translation>
    </message>
    <message>
        <source>Передача настроек отменена</source>
        <translation>Settings uploading cancelled</translation>
    </message>
    <message>
        <source>Ошибка передачи настроек</source>
        <translation>Settings uploading error</translation>
    </message>
    <message>
        <source>Файл не найден</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Ошибка открытия файла</source>
        <translation>File opening error</translation>
    </message>
    <message>
        <source>Файл прошивки пуст</source>
        <translation>The firmware file is empty</translation>
    </message>
    <message>
        <source>Файл прошивки слишком велик</source>
        <translation>The firmware file is too large</translation>
    </message>
    <message>
        <source>ПО CAN-процессора передано на устройство</source>
        <translation>CAN mcu firmware uploaded to device</translation>
    </message>
    <message>
        <source>Передача ПО отменена</source>
        <translation>Firmware uploading cancelled</translation>
    </message>
    <message>
        <source>Ошибка передачи ПО на устройство</source>
        <translation>Firmware uploading error</translation>
    </message>
    <message>
        <source>Загрузка LOG-файла</source>
        <translation>Downloading LOG</translation>
    </message>
    <message>
        <source>Ошибка загрузк настроек</source>
        <translation>Settings downloading error</translation>
    </message>
    <message>
        <source>Загрузка настроек отменена</source>
        <translation>Settings downloading cancelled</translation>
    </message>
    <message>
        <source>Настройки загружены</source>
        <translation>Settings downloaded</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Не удается открыть файл</source>
        <translation>Can't open file</translation>
    </message>
    <message>
        <source>Файл не является файлом настроек</source>
        <translation>The file is not a settings file</translation>
    </message>
    <message>
        <source>Не удается сформировать настройки</source>
        <translation>Can't build the settings</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Контрольная сумма файла настроек не совпадает: файл повреждён или изменён. Загрузить его?</source>
        <translation>The settings file's checksum does not match: the file is damaged or modified. Load it anyway?</translation>
    </message>
    <message>
        <source>Файлы настроек (*.zsf)</source>
        <translation>Settings files (*.zsf)</translation>
    </message>
</context>
<context>
    <name>select_device_dialog</name>
    <message>
        <source>Выберите устройство</source>
        <translation>Device selection</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
