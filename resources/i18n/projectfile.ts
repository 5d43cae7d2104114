<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>LXChartClass</name>
    <message>
        <source>Save Lumentrax Project...</source>
        <translation>Speichere Lumentrax Projekt...</translation>
    </message>
    <message>
        <source>Open Lumentrax Project</source>
        <translation>Öffne Lumentrax Projekt</translation>
    </message>
    <message>
        <source>Lumentrax Project (*.gpx)</source>
        <translation>Lumentrax Projekt (*.gpx)</translation>
    </message>
    <message>
        <source>Saving Project...</source>
        <translation>Projekt Speichern...</translation>
    </message>
    <message>
        <source>Loading project...</source>
        <translation>Projekt Laden...</translation>
    </message>
    <message>
        <source>Chart Data...</source>
        <translation>Diagrammdaten...</translation>
    </message>
    <message>
        <source>Lumentrax Error</source>
        <translation>Lumentrax Fehler</translation>
    </message>
    <message>
        <source>Error while writing file!</source>
        <translation>Fehler beim Schreiben der Datei!</translation>
    </message>
    <message>
        <source>Error reading file!</source>
        <translation>Fehler beim Lesen der Datei!</translation>
    </message>
    <message>
        <source>File is no Lumentrax project!</source>
        <translation>Datei ist kein Lumentrax Projekt!</translation>
    </message>
    <message>
        <source>Error in Lumentrax project!</source>
        <translation>Fehler im Lumentrax Projekt!</translation>
    </message>
</context>
</TS>
