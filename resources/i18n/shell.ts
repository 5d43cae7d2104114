<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Lumentrax</name>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Projekt</translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation>&amp;Daten</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Recent Projects</source>
        <translation>&amp;Letzte Projekte</translation>
    </message>
    <message>
        <source>Set Language</source>
        <translation>Sprache Einstellen</translation>
    </message>
    <message>
        <source>Toolbar Project</source>
        <translation>Toolbar Projekt</translation>
    </message>
    <message>
        <source>Toolbar Data</source>
        <translation>Toolbar Daten</translation>
    </message>
    <message>
        <source>Toolbar View</source>
        <translation>Toolbar Ansicht</translation>
    </message>
    <message>
        <source>Toolbar Help</source>
        <translation>Toolbar Hilfe</translation>
    </message>
    <message>
        <source>Choose Data</source>
        <translation>Daten auswählen</translation>
    </message>
    <message>
        <source>&amp;New Project</source>
        <translation>&amp;Neues Projekt</translation>
    </message>
    <message>
        <source>&amp;Open Project</source>
        <translation>Projekt &amp;Öffnen</translation>
    </message>
    <message>
        <source>&amp;Save Project</source>
        <translation>Projekt &amp;Speichern</translation>
    </message>
    <message>
        <source>Save Project &amp;As</source>
        <translation>Projekt Speichern &amp;Unter</translation>
    </message>
    <message>
        <source>&amp;Close Project</source>
        <translation>Projekt S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Print Chart</source>
        <translation>Diagramm &amp;Drucken</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>PDF Exportieren</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Chart Settings</source>
        <translation>Diagramm Einstellungen</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Auto Save Project</source>
        <translation>Projekt automatisch Speichern</translation>
    </message>
    <message>
        <source>Zoom Width</source>
        <translation>Zoom Breite</translation>
    </message>
    <message>
        <source>Zoom Height</source>
        <translation>Zoom Höhe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Suche nach Updates</translation>
    </message>
    <message>
        <source>Auto Version Check</source>
        <translation>Auto Versionsprüfung</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Strg+N</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Strg+O</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Strg+S</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Strg+A</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation>Strg+W</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Strg+P</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Strg++</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Strg+-</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Strg+0</translation>
    </message>
</context>
<context>
    <name>LumentraxClass</name>
    <message>
        <source>Lumentrax - Noname [*]</source>
        <translation>Lumentrax - Unbenannt [*]</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Projekt Speichern</translation>
    </message>
    <message>
        <source>Save changes before closing the project?</source>
        <translation>Vorm Beenden die Änderungen Speichern?</translation>
    </message>
</context>
</TS>
