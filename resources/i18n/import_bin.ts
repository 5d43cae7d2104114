<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>LXChartClass</name>
    <message>
        <source>Klimavox Sampling (*.log *.LOG)</source>
        <translation>Klimavox Datenaufzeichnung (*.log *.LOG)</translation>
    </message>
    <message>
        <source>Binary Klimavox Data</source>
        <translation>Binäre Klimavox Daten</translation>
    </message>
    <message>
        <source>Klimavox sampling seems to be broken (header)!</source>
        <translation>Klimavox Datenaufzeichnung scheint fehlerhaft (Header)!</translation>
    </message>
    <message>
        <source>Try to fix missing data?</source>
        <translation>Versuche fehlende Daten zu reparieren?</translation>
    </message>
    <message>
        <source>Klimavox sampling seems to be broken (filesize)!</source>
        <translation>Klimavox Datenaufzeichnung scheint fehlerhaft (Dateigröße)!</translation>
    </message>
    <message>
        <source>Try to fix Klimaron firmware overflow bug?</source>
        <translation>Versuche Klimaron Firmware Überlauf-Fehler zu beheben?</translation>
    </message>
    <message>
        <source>File seems to be part of a airDomo sampling. Try to load the state and settings information too?</source>
        <translation>Die Datei scheint Teil einer airDomo Datenaufzeichnung zu sein. Sollen diese Zusatzinformationen geladen werden?</translation>
    </message>
    <message>
        <source>Error while loading additional airDomo files!</source>
        <translation>Fehler beim Laden der zusätzlichen airDomo Dateien!</translation>
    </message>
    <message>
        <source>Manual Off</source>
        <translation>Hand Aus</translation>
    </message>
    <message>
        <source>Scheduler Off</source>
        <translation>Zeitplan Aus</translation>
    </message>
    <message>
        <source>Frost Protection</source>
        <translation>Frostschutz</translation>
    </message>
    <message>
        <source>Too Cold Outside</source>
        <translation>Zu Kalt</translation>
    </message>
    <message>
        <source>Too Hot Outside</source>
        <translation>Zu Warm</translation>
    </message>
    <message>
        <source>Conditions OK</source>
        <translation>Bedingungen OK</translation>
    </message>
    <message>
        <source>Weather adverse</source>
        <translation>Wetter ungünstig</translation>
    </message>
    <message>
        <source>Sensor Alarm</source>
        <translation>Sensoralarm</translation>
    </message>
    <message>
        <source>Sensor In Alarm</source>
        <translation>Sensoralarm Innen</translation>
    </message>
    <message>
        <source>Sensor Out Alarm</source>
        <translation>Sensoralarm Aussen</translation>
    </message>
    <message>
        <source>No Data</source>
        <translation>Keine Daten</translation>
    </message>
    <message>
        <source>Manual On</source>
        <translation>Hand Ein</translation>
    </message>
    <message>
        <source>System running</source>
        <translation>Anlage läuft</translation>
    </message>
    <message>
        <source>Open airDomo-Vis Sampling File</source>
        <translation>Öffne airDomo-Vis Datenaufzeichnung</translation>
    </message>
    <message>
        <source>airDomo-Vis Sampling (*.csv *.CSV)</source>
        <translation>airDomo-Vis Datenaufzeichnung (*.csv *.CSV)</translation>
    </message>
    <message>
        <source>Error in CSV line 1 !
No airDomo-Vis sampling.</source>
        <translation>Fehler in Zeile 1 !
Keine airDomo-Vis Datenaufzeichnung.</translation>
    </message>
    <message>
        <source>Error in CSV title line 2 !</source>
        <translation>Fehler im CSV Titel Zeile 2 !</translation>
    </message>
    <message>
        <source>Error in CSV title line 3 !</source>
        <translation>Fehler im CSV Titel Zeile 3 !</translation>
    </message>
    <message>
        <source>Error in CSV title line 4 !</source>
        <translation>Fehler im CSV Titel Zeile 4 !</translation>
    </message>
    <message>
        <source>Error in CSV title line 5 !</source>
        <translation>Fehler im CSV Titel Zeile 5 !</translation>
    </message>
    <message>
        <source>Error in CSV title line 7 !</source>
        <translation>Fehler im CSV Titel Zeile 7 !</translation>
    </message>
    <message>
        <source>Error in CSV line 5 !
Too many columns.</source>
        <translation>Fehler in CSV Zeile 5 !
Zu viele Spalten.</translation>
    </message>
    <message>
        <source>Error in CSV line 7 !
Too many columns.</source>
        <translation>Fehler in CSV Zeile 7 !
Zu viele Spalten.</translation>
    </message>
</context>
</TS>
