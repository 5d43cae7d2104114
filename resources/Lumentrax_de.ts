<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ChooseDialogClass</name>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Uhrzeit</translation>
    </message>
    <message>
        <source>Invalid Data</source>
        <translation>Ungültig</translation>
    </message>
    <message>
        <source>Lumentrax Error</source>
        <translation>Lumentrax Fehler</translation>
    </message>
    <message>
        <source>Please select at least 16 rows !</source>
        <translation>Bitte mindestens 16 Zeilen auswählen !</translation>
    </message>
    <message>
        <source>The selected rows do not run forward in time: the last one is not later than the first, as the recording&apos;s clock was set back in between. Please select rows whose times ascend.</source>
        <translation>Die ausgewählten Zeilen laufen zeitlich nicht vorwärts: die letzte ist nicht später als die erste, weil die Uhr der Aufzeichnung dazwischen zurückgestellt wurde. Bitte Zeilen mit aufsteigenden Zeiten auswählen.</translation>
    </message>
</context>
<context>
    <name>DailyPattern</name>
    <message>
        <source>Daily pattern: %1</source>
        <translation>Tagesmuster: %1</translation>
    </message>
    <message>
        <source>Daily pattern: %1 [%2]</source>
        <translation>Tagesmuster: %1 [%2]</translation>
    </message>
    <message>
        <source>No samples in the shown range.</source>
        <translation>Keine Messwerte im gezeigten Bereich.</translation>
    </message>
    <message>
        <source>no value</source>
        <translation>kein Wert</translation>
    </message>
    <message>
        <source>%1: no value</source>
        <translation>%1: kein Wert</translation>
    </message>
</context>
<context>
    <name>DailyPatternDialogClass</name>
    <message>
        <source>Save Daily Pattern</source>
        <translation>Tagesmuster speichern</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>Daily Pattern</source>
        <translation>Tagesmuster</translation>
    </message>
    <message>
        <source>Error while writing file!</source>
        <translation>Fehler beim Schreiben der Datei!</translation>
    </message>
    <message>
        <source>The picture could not be made.</source>
        <translation>Das Bild konnte nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>DerivedDialogClass</name>
    <message>
        <source>Abs. humidity</source>
        <translation>Abs. Feuchte</translation>
    </message>
    <message>
        <source>Abs. humidity (%1)</source>
        <translation>Abs. Feuchte (%1)</translation>
    </message>
    <message>
        <source>Dew point</source>
        <translation>Taupunkt</translation>
    </message>
    <message>
        <source>Dew point (%1)</source>
        <translation>Taupunkt (%1)</translation>
    </message>
    <message>
        <source>Abs. humidity difference</source>
        <translation>Differenz abs. Feuchte</translation>
    </message>
    <message>
        <source>Abs. humidity %1 - %2</source>
        <translation>Abs. Feuchte %1 - %2</translation>
    </message>
    <message>
        <source>Inside temperature:</source>
        <translation>Temperatur innen:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Temperatur:</translation>
    </message>
    <message>
        <source>Inside rel. humidity:</source>
        <translation>Rel. Feuchte innen:</translation>
    </message>
    <message>
        <source>Relative humidity:</source>
        <translation>Relative Feuchte:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Temperature and relative humidity must be two different data sets.</source>
        <translation>Temperatur und relative Feuchte müssen zwei verschiedene Datenreihen sein.</translation>
    </message>
    <message>
        <source>The outside data sets must differ from the inside data sets.</source>
        <translation>Die Datenreihen außen müssen sich von denen innen unterscheiden.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; has no unit.</source>
        <translation>%1: &quot;%2&quot; hat keine Einheit.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; has the unit &quot;%3&quot;.</source>
        <translation>%1: &quot;%2&quot; hat die Einheit &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>The derived value needs a temperature in %1 and a relative humidity in %. These units do not look like that:

%2

Add the data set anyway?</source>
        <translation>Der abgeleitete Wert braucht eine Temperatur in %1 und eine relative Feuchte in %. Diese Einheiten sehen nicht danach aus:

%2

Die Datenreihe trotzdem hinzufügen?</translation>
    </message>
    <message>
        <source>Lumentrax</source>
        <translation>Lumentrax</translation>
    </message>
    <message>
        <source>None of the samples gives a value. The temperature must lie between %1 and %2 %3 and the relative humidity between 0 and 100 %.</source>
        <translation>Keiner der Messwerte ergibt einen Wert. Die Temperatur muss zwischen %1 und %2 %3 liegen und die relative Feuchte zwischen 0 und 100 %.</translation>
    </message>
</context>
<context>
    <name>ExportCheck</name>
    <message>
        <source>Data sets: %1</source>
        <translation>Datensätze: %1</translation>
    </message>
    <message>
        <source>  %1 %2: %3 samples</source>
        <translation>  %1 %2: %3 Messwerte</translation>
    </message>
    <message>
        <source>Time range: %1 to %2</source>
        <translation>Zeitraum: %1 bis %2</translation>
    </message>
    <message>
        <source>Sample interval: %1 s</source>
        <translation>Messintervall: %1 s</translation>
    </message>
    <message>
        <source>State log: %1 entries</source>
        <translation>Zustandsprotokoll: %1 Einträge</translation>
    </message>
    <message>
        <source>State log: none</source>
        <translation>Zustandsprotokoll: keines</translation>
    </message>
    <message>
        <source>Recording check:</source>
        <translation>Prüfung der Aufzeichnung:</translation>
    </message>
    <message>
        <source>Time in each controller state:</source>
        <translation>Zeit in jedem Steuerungszustand:</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Lumentrax Help</source>
        <translation>Lumentrax Hilfe</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorherige</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation>Navigiere</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpWindowClass</name>
    <message>
        <source>Print Help Document</source>
        <translation>Drucke Hilfe</translation>
    </message>
</context>
<context>
    <name>LXChartClass</name>
    <message>
        <source>Show airDomo Mode</source>
        <translation>airDomo Status</translation>
    </message>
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
    <message>
        <source> (min %1 / ⌀ %2 / max %3 %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 / %2 / %3 %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumentrax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV airDomo-Vis Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumentrax Projekt (*.gpx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is containing too many data. Please contact Ostvald.</source>
        <translation>Es sind zu viele Daten in der Datei enthalten. Bitte kontaktieren Sie Ostvald.</translation>
    </message>
    <message>
        <source>File is larger than %1 MiB: only the complete lines within its first %1 MiB are read.</source>
        <translation>Datei ist größer als %1 MiB: nur die vollständigen Zeilen in ihren ersten %1 MiB werden gelesen.</translation>
    </message>
    <message>
        <source>File is no Klimavox sampling!</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>The page could not be painted.</source>
        <translation>Die Seite konnte nicht gezeichnet werden.</translation>
    </message>
    <message>
        <source>Lumentrax PDF Preview</source>
        <translation>Lumentrax PDF Vorschau</translation>
    </message>
    <message>
        <source>Lumentrax Print Preview</source>
        <translation>Lumentrax Druckvorschau</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>PDF Exportieren</translation>
    </message>
    <message>
        <source>Rendering chart for printing...</source>
        <translation>Berechne Diagramm zum Drucken...</translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation>Seite Einrichten...</translation>
    </message>
    <message>
        <source>PDF File (*.pdf)</source>
        <translation>PDF Datei (*.pdf)</translation>
    </message>
    <message>
        <source>min. Humidity In:</source>
        <translation>min. Feuchte Inn:</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>min. Temp In:</source>
        <translation>min. Temp Inn:</translation>
    </message>
    <message>
        <source>%1 °C</source>
        <translation>%1 °C</translation>
    </message>
    <message>
        <source>Offset Temp In:</source>
        <translation>Offset Temp Inn:</translation>
    </message>
    <message>
        <source>Offset Humidity In:</source>
        <translation>Offset Feuchte Inn:</translation>
    </message>
    <message>
        <source>Hysteresis On:</source>
        <translation>Hysterese Ein:</translation>
    </message>
    <message>
        <source>%1 g/kg</source>
        <translation>%1 g/kg</translation>
    </message>
    <message>
        <source>max. Humidity In:</source>
        <translation>max. Feuchte Inn:</translation>
    </message>
    <message>
        <source>max. Temp In:</source>
        <translation>max. Temp Inn:</translation>
    </message>
    <message>
        <source>Offset Temp Out:</source>
        <translation>Offset Temp Aus:</translation>
    </message>
    <message>
        <source>Offset Humidity Out:</source>
        <translation>Offset Feuchte Aus:</translation>
    </message>
    <message>
        <source>Hysteresis Off:</source>
        <translation>Hysterese Aus:</translation>
    </message>
    <message>
        <source>Frost Protection:</source>
        <translation>Frostschutz:</translation>
    </message>
    <message>
        <source>Intervall:</source>
        <translation>Intervall:</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 sec</translation>
    </message>
    <message>
        <source>control Time:</source>
        <translation>Regelzeit:</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>State: </source>
        <translation>Status: </translation>
    </message>
    <message>
        <source>Share of the charted time in each controller state</source>
        <translation>Anteil der angezeigten Zeit in jedem Steuerungszustand</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1: %2, %3</translation>
    </message>
    <message>
        <source>&lt; 0.1 %</source>
        <translation>&lt; 0,1 %</translation>
    </message>
    <message>
        <source>&gt; 99.9 %</source>
        <translation>&gt; 99,9 %</translation>
    </message>
    <message>
        <source>%1.%2 %</source>
        <translation>%1,%2 %</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message numerus="yes">
        <source>%1 d %2 h</source>
        <comment>days, then hours:minutes</comment>
        <translation>
            <numerusform>%1 Tag %2 h</numerusform>
            <numerusform>%1 Tage %2 h</numerusform>
        </translation>
    </message>
    <message>
        <source>Klimavox Sampling (*.csv *.CSV *.log *.LOG)</source>
        <translation>Klimavox Datenaufzeichnung (*.csv *.CSV *.log *.LOG)</translation>
    </message>
    <message>
        <source>Append Recording</source>
        <translation>Aufzeichnung anhängen</translation>
    </message>
</context>
<context>
    <name>LXUpdateClass</name>
    <message>
        <source>Existing Lumentrax Version: %1</source>
        <translation>Vorhandene Lumentrax Version: %1</translation>
    </message>
    <message>
        <source>Looking for new version ...</source>
        <translation>Suche nach neuer Version ...</translation>
    </message>
    <message>
        <source>New Lumentrax Version: %1</source>
        <translation>Neue Lumentrax Version: %1</translation>
    </message>
    <message>
        <source>Ready to start Update. (%1 kB)</source>
        <translation>Bereit zum Update. (%1 kB)</translation>
    </message>
    <message>
        <source>No Update neccessary</source>
        <translation>Kein Update notwendig</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>The updater is not signed; it was not saved.</source>
        <translation>Der Updater ist nicht signiert; er wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>No update key is set in the settings, so the updater cannot be checked; it was not saved.</source>
        <translation>In den Einstellungen ist kein Update-Schlüssel eingetragen, daher kann der Updater nicht geprüft werden; er wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The update key in the settings is not a valid key; the updater was not saved.</source>
        <translation>Der Update-Schlüssel in den Einstellungen ist ungültig; der Updater wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The updater&apos;s signature is not valid; it was not saved.</source>
        <translation>Die Signatur des Updaters ist ungültig; er wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The updater is version %1, which is not newer than this version; it was not saved.</source>
        <translation>Der Updater hat die Version %1, die nicht neuer als diese Version ist; er wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Lumentrax Update</source>
        <translation>Lumentrax Update</translation>
    </message>
    <message>
        <source>Unable to save update! %1</source>
        <translation>Kann Update nicht Speichern! %1</translation>
    </message>
    <message>
        <source>Update successful...</source>
        <translation>Update erfolgreich...</translation>
    </message>
    <message>
        <source>Lumentrax will be closed to perform the update!</source>
        <translation>Lumentrax wird geschlossen um das Update auszuführen!</translation>
    </message>
</context>
<context>
    <name>LimitEpisodes</name>
    <message>
        <source>%1 %2 %3 for at least %4</source>
        <translation>%1 %2 %3 für mindestens %4</translation>
    </message>
    <message>
        <source>no episodes</source>
        <translation>keine Episoden</translation>
    </message>
    <message>
        <source>1 episode</source>
        <translation>1 Episode</translation>
    </message>
    <message>
        <source>%1 episodes</source>
        <translation>%1 Episoden</translation>
    </message>
    <message>
        <source>%1, %2 in all (%3 % of the range), the longest %4 from %5 to %6 (extreme %7)</source>
        <translation>%1, insgesamt %2 (%3 % des Bereichs), die längste %4 von %5 bis %6 (Extremwert %7)</translation>
    </message>
    <message>
        <source>Mould risk: relative humidity above 70 % for at least 6 h</source>
        <translation>Schimmelgefahr: relative Feuchte über 70 % für mindestens 6 h</translation>
    </message>
    <message>
        <source>Frost risk: temperature below 5 °C for at least 1 h</source>
        <translation>Frostgefahr: Temperatur unter 5 °C für mindestens 1 h</translation>
    </message>
    <message>
        <source>Overheating: temperature above 26 °C for at least 1 h</source>
        <translation>Überhitzung: Temperatur über 26 °C für mindestens 1 h</translation>
    </message>
</context>
<context>
    <name>LimitEpisodesDialogClass</name>
    <message>
        <source>Limit</source>
        <translation>Grenzwert</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Extreme</source>
        <translation>Extremwert</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No limits on the data sets of this project: set them in Data &gt; Limits.</source>
        <translation>Keine Grenzwerte auf den Datenreihen dieses Projekts: festlegen unter Daten &gt; Grenzwerte.</translation>
    </message>
</context>
<context>
    <name>LimitsDialogClass</name>
    <message>
        <source>Data set</source>
        <translation>Datenreihe</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Mindestens</translation>
    </message>
    <message>
        <source>above</source>
        <translation>über</translation>
    </message>
    <message>
        <source>below</source>
        <translation>unter</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <source>d</source>
        <translation>d</translation>
    </message>
</context>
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
    <message>
        <source>Ostvald Lumentrax [*]</source>
        <translation>Ostvald Lumentrax [*]</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Projekt Öffnen</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Projekt Speichern</translation>
    </message>
    <message>
        <source>Save Project As</source>
        <translation>Projekt Speichern Unter</translation>
    </message>
    <message>
        <source>Close Project</source>
        <translation>Projekt Schließen</translation>
    </message>
    <message>
        <source>Print Chart</source>
        <translation>Diagramm Drucken</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Alt+X</source>
        <translation>Alt+X</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Zoom 100%</source>
        <translation>Zoom 100%</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Add Derived Data</source>
        <translation>Abgeleitete Daten hinzufügen</translation>
    </message>
    <message>
        <source>Recording Check</source>
        <translation>Aufzeichnung prüfen</translation>
    </message>
    <message>
        <source>Limits...</source>
        <translation>Grenzwerte...</translation>
    </message>
    <message>
        <source>Limit Episodes</source>
        <translation>Grenzwert-Episoden</translation>
    </message>
    <message>
        <source>Daily Pattern</source>
        <translation>Tagesmuster</translation>
    </message>
    <message>
        <source>Append Recording...</source>
        <translation>Aufzeichnung anhängen...</translation>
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
    <message>
        <source>Lumentrax [*]</source>
        <translation>Lumentrax [*]</translation>
    </message>
    <message>
        <source>Lumentrax Update</source>
        <translation>Lumentrax Update</translation>
    </message>
    <message>
        <source>A new version is available - Start update?</source>
        <translation>Es wurde eine neue Version gefunden - Update Starten?</translation>
    </message>
</context>
<context>
    <name>LumentraxExport</name>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>Neither a recording nor a project</source>
        <translation>Weder eine Datenaufzeichnung noch ein Projekt</translation>
    </message>
    <message>
        <source>No data set is shown.</source>
        <translation>Kein Datensatz wird angezeigt.</translation>
    </message>
    <message>
        <source>The recording holds no data sets.</source>
        <translation>Die Aufzeichnung enthält keine Datensätze.</translation>
    </message>
    <message>
        <source>Too few samples for a chart: every data set needs at least %1.</source>
        <translation>Zu wenige Messwerte für ein Diagramm: jeder Datensatz braucht mindestens %1.</translation>
    </message>
    <message>
        <source>Export failed: %1</source>
        <translation>Export fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The export process ended unexpectedly.</source>
        <translation>Der Exportprozess wurde unerwartet beendet.</translation>
    </message>
    <message>
        <source>The export process ended with status %1.</source>
        <translation>Der Exportprozess endete mit Status %1.</translation>
    </message>
    <message>
        <source>The export process could not be started.</source>
        <translation>Der Exportprozess konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>There is no data set %1: the recording has none.</source>
        <translation>Es gibt keinen Datensatz %1: die Aufzeichnung hat keine.</translation>
    </message>
    <message>
        <source>There is no data set %1: the recording has data sets 0 to %2.</source>
        <translation>Es gibt keinen Datensatz %1: die Aufzeichnung hat die Datensätze 0 bis %2.</translation>
    </message>
    <message>
        <source>The chosen range holds %1 samples; at least %2 are needed.</source>
        <translation>Der gewählte Zeitraum enthält %1 Messwerte; mindestens %2 werden gebraucht.</translation>
    </message>
    <message>
        <source>The samples of the chosen range do not run forward in time: the last one is not later than the first, as the recording&apos;s clock was set back in between.</source>
        <translation>Die Messwerte des gewählten Zeitraums laufen zeitlich nicht vorwärts: der letzte ist nicht später als der erste, weil die Uhr der Aufzeichnung dazwischen zurückgestellt wurde.</translation>
    </message>
    <message>
        <source>The time of sample %1 of data set %2 (%3 ms since 1970) lies outside the years 1 to 9999; no CSV time can name it.</source>
        <translation>Die Zeit von Messwert %1 des Datensatzes %2 (%3 ms seit 1970) liegt außerhalb der Jahre 1 bis 9999; keine CSV-Zeit kann sie angeben.</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>No recording or project in this directory</source>
        <translation>Keine Datenaufzeichnung und kein Projekt in diesem Verzeichnis</translation>
    </message>
    <message>
        <source>Limit on data set %1: the recording has no such data set</source>
        <translation>Grenzwert auf Datenreihe %1: die Aufzeichnung hat keine solche Datenreihe</translation>
    </message>
    <message>
        <source>Limit %1 %2: %3</source>
        <translation>Grenzwert %1 %2: %3</translation>
    </message>
    <message>
        <source>--pattern %1: the recording has no such data set</source>
        <translation>--pattern %1: die Aufzeichnung hat keine solche Datenreihe</translation>
    </message>
</context>
<context>
    <name>RecordingCheck</name>
    <message>
        <source>Gap</source>
        <translation>Lücke</translation>
    </message>
    <message>
        <source>Clock set back</source>
        <translation>Uhr zurückgestellt</translation>
    </message>
    <message>
        <source>Clock set forward</source>
        <translation>Uhr vorgestellt</translation>
    </message>
    <message>
        <source>Daylight saving</source>
        <translation>Sommer-/Winterzeit</translation>
    </message>
    <message>
        <source>Repeated time</source>
        <translation>Doppelte Zeit</translation>
    </message>
    <message>
        <source>Sampling interval</source>
        <translation>Aufzeichnungsintervall</translation>
    </message>
    <message>
        <source>Missing values</source>
        <translation>Fehlende Werte</translation>
    </message>
    <message>
        <source>State log</source>
        <translation>Statusprotokoll</translation>
    </message>
    <message>
        <source>No state data</source>
        <translation>Keine Statusdaten</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1 d</source>
        <translation>%1 T</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>and %1 more of this kind</source>
        <translation>und %1 weitere dieser Art</translation>
    </message>
    <message>
        <source>Time runs back by %1</source>
        <translation>Die Zeit läuft %1 zurück</translation>
    </message>
    <message>
        <source>Local time changes from %1 to %2</source>
        <translation>Die Ortszeit wechselt von %1 auf %2</translation>
    </message>
    <message>
        <source>%1 samples with the same time</source>
        <translation>%1 Werte mit derselben Zeit</translation>
    </message>
    <message>
        <source>The recording states no interval, its samples are %1 apart</source>
        <translation>Die Aufzeichnung nennt kein Intervall, ihre Werte liegen %1 auseinander</translation>
    </message>
    <message>
        <source>The recording states an interval of %1, its samples are %2 apart</source>
        <translation>Die Aufzeichnung nennt ein Intervall von %1, ihre Werte liegen %2 auseinander</translation>
    </message>
    <message>
        <source>%1 of %2 values (%3 %) missing, at most %4 in a row</source>
        <translation>%1 von %2 Werten (%3 %) fehlen, höchstens %4 in Folge</translation>
    </message>
    <message>
        <source>No controller state for the last %1 samples: the state log has %2 entries for %3 samples</source>
        <translation>Kein Anlagenstatus für die letzten %1 Werte: das Statusprotokoll hat %2 Einträge für %3 Werte</translation>
    </message>
    <message>
        <source>The state log has %1 entries more than the recording has samples (%2 for %3)</source>
        <translation>Das Statusprotokoll hat %1 Einträge mehr als die Aufzeichnung Werte (%2 für %3)</translation>
    </message>
    <message>
        <source>Controller state “%1” for %2 samples</source>
        <translation>Anlagenstatus „%1“ für %2 Werte</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Finding</source>
        <translation>Befund</translation>
    </message>
    <message>
        <source>Data Set</source>
        <translation>Datenreihe</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>No samples for %1, about %2 missing</source>
        <translation>Keine Werte für %1, etwa %2 fehlen</translation>
    </message>
    <message>
        <source>%1 between two samples, off the sampling grid (clock set, or a restart)</source>
        <translation>%1 zwischen zwei Werten, außerhalb des Zeitrasters (Uhr gestellt oder Neustart)</translation>
    </message>
    <message>
        <source>%1.%2</source>
        <translation>%1,%2</translation>
    </message>
    <message>
        <source>%1 of %2 values (%3 %) missing or implausible (airDomo filter), at most %4 in a row</source>
        <translation>%1 von %2 Werten (%3 %) fehlen oder sind unplausibel (airDomo Filter), höchstens %4 in Folge</translation>
    </message>
    <message>
        <source>The project holds no samples.</source>
        <translation>Das Projekt enthält keine Werte.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>%1 samples, sampling step %2: no findings.</source>
        <translation>%1 Werte im Abstand von %2: keine Befunde.</translation>
    </message>
    <message>
        <source>%1 samples, sampling step %2 (the median step between samples): %3 findings.</source>
        <translation>%1 Werte im Abstand von %2 (der Median der Abstände zwischen den Werten): %3 Befunde.</translation>
    </message>
    <message>
        <source>%1 samples, sampling step %2 (the median step between samples): one finding.</source>
        <translation>%1 Werte im Abstand von %2 (der Median der Abstände zwischen den Werten): ein Befund.</translation>
    </message>
    <message>
        <source>The airDomo plausibility filter marked implausible readings as missing when the recording was imported; they are counted with the missing values.</source>
        <translation>Der airDomo Plausibilitätsfilter hat beim Import unplausible Messwerte als fehlend markiert; sie sind mit den fehlenden Werten gezählt.</translation>
    </message>
    <message>
        <source>Frozen values</source>
        <translation>Eingefrorene Werte</translation>
    </message>
    <message>
        <source>Unchanged values</source>
        <translation>Unveränderte Werte</translation>
    </message>
    <message>
        <source>%1 (%2 samples, %3)</source>
        <translation>%1 (%2 Messwerte, %3)</translation>
    </message>
    <message>
        <source>values frozen in every data set: filled or stalled recording</source>
        <translation>Werte in allen Datenreihen eingefroren: aufgefüllte oder stehende Aufzeichnung</translation>
    </message>
    <message>
        <source>sensor stuck?</source>
        <translation>Sensor hängt?</translation>
    </message>
</context>
<context>
    <name>RecordingJoin</name>
    <message>
        <source>Data set %1 %2 is missing in the recording.</source>
        <translation>Datensatz %1 %2 fehlt in der Aufzeichnung.</translation>
    </message>
    <message>
        <source>Data set %1 %2 of the recording is not in the project.</source>
        <translation>Datensatz %1 %2 der Aufzeichnung ist nicht im Projekt.</translation>
    </message>
    <message>
        <source>Data set %1 differs: %2 in the project, %3 in the recording.</source>
        <translation>Datensatz %1 weicht ab: %2 im Projekt, %3 in der Aufzeichnung.</translation>
    </message>
    <message>
        <source>Together the recordings hold %1 samples a data set, but a project holds at most %2.
Keep the newest %2 samples (the oldest %3 are left out)?</source>
        <translation>Zusammen enthalten die Aufzeichnungen %1 Messwerte je Datensatz, ein Projekt fasst höchstens %2.
Die neuesten %2 Messwerte behalten (die ältesten %3 entfallen)?</translation>
    </message>
    <message>
        <source>Together the recordings hold more than %1 samples a data set; nothing was joined.</source>
        <translation>Zusammen enthalten die Aufzeichnungen mehr als %1 Messwerte je Datensatz; nichts wurde zusammengeführt.</translation>
    </message>
    <message>
        <source>%1 samples of the same time differ between the recordings; the project&apos;s values are kept.</source>
        <translation>%1 Messwerte gleicher Zeit unterscheiden sich zwischen den Aufzeichnungen; die Werte des Projekts bleiben.</translation>
    </message>
</context>
<context>
    <name>SettingsDialogClass</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>At least 1 set of data must be displayed !</source>
        <translation>Es muss mindestens 1 Datensatz angezeigt werden !</translation>
    </message>
    <message>
        <source>At least 1 axis must be displayed !</source>
        <translation>Es muss mindestens 1 Achse angezeigt werden !</translation>
    </message>
    <message>
        <source>It&apos;s not possible displaying more than 6 axis !</source>
        <translation>Es können maximal 6 Achsen angezeigt werden !</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Farbe Einstellen</translation>
    </message>
</context>
<context>
    <name>StartForm</name>
    <message>
        <source>Lumentrax Start</source>
        <translation>Lumentrax Start</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Gerät oder Ressource belegt</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Kontingent auf dem Datenträger überschritten</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Datei ist schon vorhanden</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Dateiname zu lang</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Datei zu groß</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>Verknüpfung über Gerätegrenzen nicht möglich</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Verzeichnis</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Kein Platz mehr auf dem Gerät</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht vorhanden</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Kein Verzeichnis</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Vorgang nicht zulässig</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Dateisystem nur lesbar</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Programmdatei wird gerade ausgeführt</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Zu viele symbolische Verknüpfungen hintereinander</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
</context>
<context>
    <name>UpdateClass</name>
    <message>
        <source>Lumentrax Internet Update</source>
        <translation>Lumentrax Internet Update</translation>
    </message>
    <message>
        <source>Update progess:</source>
        <translation>Update Fortschritt:</translation>
    </message>
    <message>
        <source>Download + Install</source>
        <translation>Herunterladen + Installieren</translation>
    </message>
    <message>
        <source>Exit Updater</source>
        <translation>Updater Beenden</translation>
    </message>
</context>
<context>
    <name>UpdateDownload</name>
    <message>
        <source>The download is larger than %1.</source>
        <translation>Der Download ist größer als %1.</translation>
    </message>
    <message>
        <source>The server sent no data for %1 s.</source>
        <translation>Der Server hat %1 s lang keine Daten gesendet.</translation>
    </message>
    <message>
        <source>The download took longer than %1 s.</source>
        <translation>Der Download hat länger als %1 s gedauert.</translation>
    </message>
    <message>
        <source>The update server address is not an http address.</source>
        <translation>Die Adresse des Update-Servers ist keine http-Adresse.</translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1.</source>
        <translation>Der Server antwortete mit dem HTTP-Status %1.</translation>
    </message>
    <message>
        <source>The server redirected the request more than %1 times.</source>
        <translation>Der Server hat die Anfrage mehr als %1-mal umgeleitet.</translation>
    </message>
    <message>
        <source>The server redirected the request to an address that is not an http address.</source>
        <translation>Der Server hat die Anfrage an eine Adresse umgeleitet, die keine http-Adresse ist.</translation>
    </message>
</context>
<context>
    <name>aboutDialog</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
</context>
<context>
    <name>chooseDialog</name>
    <message>
        <source>Choose Data</source>
        <translation>Daten auswählen</translation>
    </message>
</context>
<context>
    <name>dailyPatternDialog</name>
    <message>
        <source>Daily Pattern</source>
        <translation>Tagesmuster</translation>
    </message>
    <message>
        <source>Data set:</source>
        <translation>Datenreihe:</translation>
    </message>
    <message>
        <source>Point at a cell for its date, time and value.</source>
        <translation>Zeigen Sie auf eine Zelle für Datum, Uhrzeit und Wert.</translation>
    </message>
    <message>
        <source>Save as PNG...</source>
        <translation>Als PNG speichern...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>derivedDialog</name>
    <message>
        <source>Add Derived Data</source>
        <translation>Abgeleitete Daten hinzufügen</translation>
    </message>
    <message>
        <source>Derived Value</source>
        <translation>Abgeleiteter Wert</translation>
    </message>
    <message>
        <source>Absolute humidity (g/m³)</source>
        <translation>Absolute Feuchte (g/m³)</translation>
    </message>
    <message>
        <source>Dew point (°C)</source>
        <translation>Taupunkt (°C)</translation>
    </message>
    <message>
        <source>Absolute humidity inside minus outside (g/m³)</source>
        <translation>Absolute Feuchte innen minus außen (g/m³)</translation>
    </message>
    <message>
        <source>Input Data</source>
        <translation>Eingangsdaten</translation>
    </message>
    <message>
        <source>Outside temperature:</source>
        <translation>Temperatur außen:</translation>
    </message>
    <message>
        <source>Outside rel. humidity:</source>
        <translation>Rel. Feuchte außen:</translation>
    </message>
    <message>
        <source>New Data Set</source>
        <translation>Neue Datenreihe</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Einheit:</translation>
    </message>
    <message>
        <source>Decimals:</source>
        <translation>Dez. Stellen:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
</context>
<context>
    <name>hiddenDialog</name>
    <message>
        <source>You found a secret...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are only 10 kinds of bugs: the ones you find and the ones that find you.

You found this one.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>importDialog</name>
    <message>
        <source>Import Data...</source>
        <translation>Daten Importieren...</translation>
    </message>
    <message>
        <source>Import Klimavox Sampling</source>
        <translation>Importiere Klimavox Daten</translation>
    </message>
    <message>
        <source>Import Klimavox CSV</source>
        <translation>Importiere Klimavox CSV</translation>
    </message>
    <message>
        <source>Import airDomo-VIS Sampling</source>
        <translation>Importiere airDomo-VIS Daten</translation>
    </message>
</context>
<context>
    <name>licenceWindow</name>
    <message>
        <source>Lumentrax Licence</source>
        <translation>Lumentrax Lizenz</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>limitEpisodesDialog</name>
    <message>
        <source>Limit Episodes</source>
        <translation>Grenzwert-Episoden</translation>
    </message>
    <message>
        <source>Click a row to show the episode in the chart.</source>
        <translation>Klicken Sie auf eine Zeile, um die Episode im Diagramm zu zeigen.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>limitsDialog</name>
    <message>
        <source>Limits</source>
        <translation>Grenzwerte</translation>
    </message>
    <message>
        <source>Episodes beyond a limit are shaded in the chart and listed in Limit Episodes. Limits are kept by data set name and unit, so they apply to every project with such a data set.</source>
        <translation>Episoden jenseits eines Grenzwerts werden im Diagramm hinterlegt und in Grenzwert-Episoden aufgelistet. Grenzwerte werden nach Name und Einheit der Datenreihe gespeichert und gelten so für jedes Projekt mit einer solchen Datenreihe.</translation>
    </message>
    <message>
        <source>Add Preset</source>
        <translation>Vorgabe hinzufügen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>progressDialog</name>
    <message>
        <source>Please Wait...</source>
        <translation>Bitte Warten...</translation>
    </message>
</context>
<context>
    <name>recordingCheckDialog</name>
    <message>
        <source>Recording Check</source>
        <translation>Aufzeichnung prüfen</translation>
    </message>
    <message>
        <source>Click a row to show its time span in the chart.</source>
        <translation>Klicken Sie auf eine Zeile, um ihre Zeitspanne im Diagramm zu zeigen.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>settingsDialog</name>
    <message>
        <source>Chart Settings</source>
        <translation>Diagramm Einstellungen</translation>
    </message>
    <message>
        <source>Chart Title:</source>
        <translation>Diagramm Titel:</translation>
    </message>
    <message>
        <source>Display Title</source>
        <translation>Titel Anzeigen</translation>
    </message>
    <message>
        <source>Changed:</source>
        <translation>Geändert:</translation>
    </message>
    <message>
        <source>Legend:</source>
        <translation>Legende:</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Spline (fast CPU needed)</source>
        <translation>Spline (benötigt schnelle CPU)</translation>
    </message>
    <message>
        <source>Begin:</source>
        <translation>Anfang:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Data Settings</source>
        <translation>Einstellung Datenreihen</translation>
    </message>
    <message>
        <source>Data Index:</source>
        <translation>Daten Index:</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Line:</source>
        <translation>Linie:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Dicke:</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Achse</translation>
    </message>
    <message>
        <source>Min Value:</source>
        <translation>Min Wert:</translation>
    </message>
    <message>
        <source>Max Value:</source>
        <translation>Max Wert:</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Einheit:</translation>
    </message>
    <message>
        <source>Decimals:</source>
        <translation>Dez. Stellen:</translation>
    </message>
</context>
<context>
    <name>settingsSmallDialog</name>
    <message>
        <source>Chart Settings</source>
        <translation>Diagramm Einstellungen</translation>
    </message>
    <message>
        <source>Data Settings</source>
        <translation>Einstellung Datenreihen</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Line:</source>
        <translation>Linie:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Dicke:</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Achse</translation>
    </message>
    <message>
        <source>Min Value:</source>
        <translation>Min Wert:</translation>
    </message>
    <message>
        <source>Max Value:</source>
        <translation>Max Wert:</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Einheit:</translation>
    </message>
    <message>
        <source>Decimals:</source>
        <translation>Dez. Stellen:</translation>
    </message>
</context>
</TS>
