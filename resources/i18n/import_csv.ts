<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>LXChartClass</name>
    <message>
        <source>Open Klimavox Sampling File</source>
        <translation>Öffne Klimavox Datenaufzeichnung</translation>
    </message>
    <message>
        <source>Klimavox Sampling (*.csv *.CSV)</source>
        <translation>Klimavox Datenaufzeichnung (*.csv *.CSV)</translation>
    </message>
    <message>
        <source>Importing Sampling Data...</source>
        <translation>Importiere Datenaufzeichnung...</translation>
    </message>
    <message>
        <source>CSV Klimavox Data</source>
        <translation>Klimavox CSV Daten</translation>
    </message>
    <message>
        <source>Error in CSV title line 1 !</source>
        <translation>Fehler im CSV Titel Zeile 1 !</translation>
    </message>
    <message>
        <source>Error in CSV line 2 !
Too many columns.</source>
        <translation>Fehler in CSV Zeile 2 !
Zu viele Spalten.</translation>
    </message>
</context>
</TS>
