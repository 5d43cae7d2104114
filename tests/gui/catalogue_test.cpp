// The German catalogue: the translation of every text it must hold, by context, and the
// German texts where the program shows them (forms, boxes, file dialogs), which also checks
// that the program asks for each text in the context the catalogue keeps it in.

#include "ChartFixture.h"
#include "FormWidgets.h"
#include "ScriptedPrompter.h"
#include "TestSupport.h"
#include "analysis/StateShares.h"
#include "chart/DailyPatternDialogClass.h"
#include "chart/LXChartClass.h"
#include "chart/LimitEpisodesDialogClass.h"
#include "chart/RecordingCheckDialogClass.h"
#include "dialogs/DerivedDialogClass.h"
#include "dialogs/ImportDialogClass.h"
#include "dialogs/ProgressDialogClass.h"
#include "import/AirDomo.h"
#include "model/Languages.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The context and the English text together form the lookup key, so the same English text may have
// a row under several contexts, as "Lumentrax Update" has under LXUpdateClass and LumentraxClass.
struct Row {
    const char* context;
    const char* en;
    // A hex escape in a C++ literal runs on for as long as hex digits follow. A letter from a to f
    // right after one is therefore written as an escape too: in "N\xc3\xa4\x63hste" the \x63 is
    // the c, which would otherwise be read as part of \xa4. The h is no hex digit and can follow
    // as it is.
    const char* de; // UTF-8
};

// The context shared by the texts of the project file, the imports, the state codes and the side
// panel. It must match the catalogue's context name exactly, or the lookups of all those rows
// fail.
const char* const kChart = "LXChartClass";

// The English column must repeat the program's source text character for character, including line
// breaks, the blank before an exclamation mark and spellings such as "neccessary", because the
// lookup compares the exact text. Placeholders like %1 have to reappear in the German text. Where
// a number is put together from two of them, as in "%1.%2 %", the German form swaps the point for
// a comma.
const Row kRows[] = {
    // Help window and about dialog
    {"HelpWindow", "Lumentrax Help", "Lumentrax Hilfe"},
    {"HelpWindow", "Previous", "Vorherige"},
    {"HelpWindow", "Next", "N\xc3\xa4\x63hste"},
    {"HelpWindow", "Home", "Home"},
    {"HelpWindow", "Search", "Suche"},
    {"HelpWindow", "Print", "Drucken"},
    {"HelpWindow", "Exit", "Beenden"},
    {"HelpWindow", "File", "Datei"},
    {"HelpWindow", "Navigate", "Navigiere"},
    {"HelpWindowClass", "Print Help Document", "Drucke Hilfe"},
    {"aboutDialog", "About", "\xc3\x9c\x62\x65r"},
    {"aboutDialog", "Licence", "Lizenz"},
    {"licenceWindow", "Lumentrax Licence", "Lumentrax Lizenz"},
    {"licenceWindow", "Close", "Schlie\xc3\x9f\x65n"},
    // Version check and update
    {"LXUpdateClass", "No Update neccessary", "Kein Update notwendig"},
    {"LXUpdateClass", "Error: %1", "Fehler: %1"},
    // The system's reasons, in the program's language
    {"SystemError", "No space left on device", "Kein Platz mehr auf dem Ger\xc3\xa4t"},
    {"SystemError", "Permission denied", "Zugriff verweigert"},
    {"LXUpdateClass", "Lumentrax Update", "Lumentrax Update"},
    {"LXUpdateClass", "Unable to save update! %1", "Kann Update nicht Speichern! %1"},
    {"LXUpdateClass", "Update successful...", "Update erfolgreich..."},
    {"LXUpdateClass", "Lumentrax will be closed to perform the update!",
        "Lumentrax wird geschlossen um das Update auszuf\xc3\xbchren!"},
    {"LumentraxClass", "Lumentrax Update", "Lumentrax Update"},
    {"LumentraxClass", "A new version is available - Start update?",
        "Es wurde eine neue Version gefunden - Update Starten?"},
    {"UpdateDownload", "The server answered with HTTP status %1.", "Der Server antwortete mit dem HTTP-Status %1."},
    {"UpdateDownload", "The server redirected the request more than %1 times.",
        "Der Server hat die Anfrage mehr als %1-mal umgeleitet."},
    {"UpdateDownload", "The server redirected the request to an address that is not an http address.",
        "Der Server hat die Anfrage an eine Adresse umgeleitet, die keine http-Adresse ist."},
    // Import-type and progress dialogs (forms)
    {"importDialog", "Import Data...", "Daten Importieren..."},
    {"importDialog", "Import Klimavox Sampling", "Importiere Klimavox Daten"},
    {"importDialog", "Import Klimavox CSV", "Importiere Klimavox CSV"},
    {"importDialog", "Import airDomo-VIS Sampling", "Importiere airDomo-VIS Daten"},
    {"progressDialog", "Please Wait...", "Bitte Warten..."},
    // Project file
    {kChart, "Save Lumentrax Project...", "Speichere Lumentrax Projekt..."},
    {kChart, "Open Lumentrax Project", "\xc3\x96\x66\x66ne Lumentrax Projekt"},
    {kChart, "Lumentrax Project (*.gpx)", "Lumentrax Projekt (*.gpx)"},
    {kChart, "Saving Project...", "Projekt Speichern..."},
    {kChart, "Loading project...", "Projekt Laden..."},
    {kChart, "Chart Data...", "Diagrammdaten..."},
    {kChart, "Lumentrax Error", "Lumentrax Fehler"},
    {kChart, "Error while writing file!", "Fehler beim Schreiben der Datei!"},
    {kChart, "Error reading file!", "Fehler beim Lesen der Datei!"},
    {kChart, "File is no Lumentrax project!", "Datei ist kein Lumentrax Projekt!"},
    {kChart, "Error in Lumentrax project!", "Fehler im Lumentrax Projekt!"},
    {kChart, "Not a regular file", "Keine regul\xc3\xa4re Datei"},
    {kChart, "The page could not be painted.", "Die Seite konnte nicht gezeichnet werden."},
    // Controller CSV
    {kChart, "Open Klimavox Sampling File", "\xc3\x96\x66\x66ne Klimavox Datenaufzeichnung"},
    {kChart, "Klimavox Sampling (*.csv *.CSV)", "Klimavox Datenaufzeichnung (*.csv *.CSV)"},
    {kChart, "CSV Klimavox Data", "Klimavox CSV Daten"},
    {kChart, "Importing Sampling Data...", "Importiere Datenaufzeichnung..."},
    {kChart, "Error in CSV line 2 !\nToo many columns.", "Fehler in CSV Zeile 2 !\nZu viele Spalten."},
    {kChart, "Error in CSV title line 1 !", "Fehler im CSV Titel Zeile 1 !"},
    // Binary sampling log
    {kChart, "Klimavox Sampling (*.log *.LOG)", "Klimavox Datenaufzeichnung (*.log *.LOG)"},
    {kChart, "Binary Klimavox Data", "Bin\xc3\xa4re Klimavox Daten"},
    {kChart, "Klimavox sampling seems to be broken (header)!",
        "Klimavox Datenaufzeichnung scheint fehlerhaft (Header)!"},
    {kChart, "Try to fix missing data?", "Versuche fehlende Daten zu reparieren?"},
    {kChart, "Klimavox sampling seems to be broken (filesize)!",
        "Klimavox Datenaufzeichnung scheint fehlerhaft (Dateigr\xc3\xb6\xc3\x9f\x65)!"},
    {kChart, "Try to fix Klimaron firmware overflow bug?",
        "Versuche Klimaron Firmware \xc3\x9c\x62\x65rlauf-Fehler zu beheben?"},
    // airDomo side files and state codes
    {kChart, "File seems to be part of a airDomo sampling. Try to load the state and settings information too?",
        "Die Datei scheint Teil einer airDomo Datenaufzeichnung zu sein. Sollen diese Zusatzinformationen geladen "
        "werden?"},
    {kChart, "Error while loading additional airDomo files!",
        "Fehler beim Laden der zus\xc3\xa4tzlichen airDomo Dateien!"},
    {kChart, "Manual Off", "Hand Aus"},
    {kChart, "Scheduler Off", "Zeitplan Aus"},
    {kChart, "Frost Protection", "Frostschutz"},
    {kChart, "Too Cold Outside", "Zu Kalt"},
    {kChart, "Too Hot Outside", "Zu Warm"},
    {kChart, "Conditions OK", "Bedingungen OK"},
    {kChart, "Weather adverse", "Wetter ung\xc3\xbcnstig"},
    {kChart, "Sensor Alarm", "Sensoralarm"},
    {kChart, "Sensor In Alarm", "Sensoralarm Innen"},
    {kChart, "Sensor Out Alarm", "Sensoralarm Aussen"},
    {kChart, "No Data", "Keine Daten"},
    {kChart, "Manual On", "Hand Ein"},
    {kChart, "System running", "Anlage l\xc3\xa4uft"},
    // airDomo-VIS
    {kChart, "Open airDomo-Vis Sampling File", "\xc3\x96\x66\x66ne airDomo-Vis Datenaufzeichnung"},
    {kChart, "airDomo-Vis Sampling (*.csv *.CSV)", "airDomo-Vis Datenaufzeichnung (*.csv *.CSV)"},
    {kChart, "Error in CSV line 1 !\nNo airDomo-Vis sampling.",
        "Fehler in Zeile 1 !\nKeine airDomo-Vis Datenaufzeichnung."},
    {kChart, "Error in CSV title line 2 !", "Fehler im CSV Titel Zeile 2 !"},
    {kChart, "Error in CSV title line 3 !", "Fehler im CSV Titel Zeile 3 !"},
    {kChart, "Error in CSV title line 4 !", "Fehler im CSV Titel Zeile 4 !"},
    {kChart, "Error in CSV title line 5 !", "Fehler im CSV Titel Zeile 5 !"},
    {kChart, "Error in CSV title line 7 !", "Fehler im CSV Titel Zeile 7 !"},
    {kChart, "Error in CSV line 5 !\nToo many columns.", "Fehler in CSV Zeile 5 !\nZu viele Spalten."},
    {kChart, "Error in CSV line 7 !\nToo many columns.", "Fehler in CSV Zeile 7 !\nZu viele Spalten."},
    {kChart, "File is containing too many data. Please contact Ostvald.",
        "Es sind zu viele Daten in der Datei enthalten. Bitte kontaktieren Sie Ostvald."},
    // Side panel
    {kChart, "Show airDomo Mode", "airDomo Status"},
    // Derived data
    {"Lumentrax", "Add Derived Data", "Abgeleitete Daten hinzuf\xc3\xbcgen"},
    {"derivedDialog", "Add Derived Data", "Abgeleitete Daten hinzuf\xc3\xbcgen"},
    {"derivedDialog", "Absolute humidity inside minus outside (g/m\xc2\xb3)",
        "Absolute Feuchte innen minus au\xc3\x9f\x65n (g/m\xc2\xb3)"},
    {"DerivedDialogClass", "Abs. humidity (%1)", "Abs. Feuchte (%1)"},
    {"DerivedDialogClass", "Dew point (%1)", "Taupunkt (%1)"},
    {"DerivedDialogClass", "Error", "Fehler"},
    {kChart, "Share of the charted time in each controller state",
        "Anteil der angezeigten Zeit in jedem Steuerungszustand"},
    {kChart, "%1.%2 %", "%1,%2 %"},
    {kChart, "< 0.1 %", "< 0,1 %"},
    {kChart, "> 99.9 %", "> 99,9 %"},
    {kChart, "%1 h", "%1 h"},
    {kChart, "%1: %2, %3", "%1: %2, %3"},
    // Recording check
    {"Lumentrax", "Recording Check", "Aufzeichnung pr\xc3\xbc\x66\x65n"},
    {"recordingCheckDialog", "Recording Check", "Aufzeichnung pr\xc3\xbc\x66\x65n"},
    {"RecordingCheck", "Gap", "L\xc3\xbc\x63ke"},
    {"RecordingCheck", "Daylight saving", "Sommer-/Winterzeit"},
    {"RecordingCheck", "Missing values", "Fehlende Werte"},
    {"RecordingCheck", "%1.%2", "%1,%2"},
    {"ExportCheck", "Recording check:", "Pr\xc3\xbc\x66ung der Aufzeichnung:"},
    {"ExportCheck", "Time in each controller state:", "Zeit in jedem Steuerungszustand:"},
    // Reading large or failing text files, clocks set back, times beyond the calendar
    {kChart, "File is larger than %1 MiB: only the complete lines within its first %1 MiB are read.",
        "Datei ist gr\xc3\xb6\xc3\x9f\x65r als %1 MiB: nur die vollst\xc3\xa4ndigen Zeilen in ihren ersten %1 MiB "
        "werden gelesen."},
    {"ChooseDialogClass",
        "The selected rows do not run forward in time: the last one is not later than the first, as the recording's "
        "clock was set back in between. Please select rows whose times ascend.",
        "Die ausgew\xc3\xa4hlten Zeilen laufen zeitlich nicht vorw\xc3\xa4rts: die letzte ist nicht sp\xc3\xa4ter "
        "als die erste, weil die Uhr der Aufzeichnung dazwischen zur\xc3\xbc\x63kgestellt wurde. Bitte Zeilen mit "
        "aufsteigenden Zeiten ausw\xc3\xa4hlen."},
    {"LumentraxExport",
        "The samples of the chosen range do not run forward in time: the last one is not later than the first, as "
        "the recording's clock was set back in between.",
        "Die Messwerte des gew\xc3\xa4hlten Zeitraums laufen zeitlich nicht vorw\xc3\xa4rts: der letzte ist nicht "
        "sp\xc3\xa4ter als der erste, weil die Uhr der Aufzeichnung dazwischen zur\xc3\xbc\x63kgestellt wurde."},
    {"LumentraxExport",
        "The time of sample %1 of data set %2 (%3 ms since 1970) lies outside the years 1 to 9999; no CSV time can "
        "name it.",
        "Die Zeit von Messwert %1 des Datensatzes %2 (%3 ms seit 1970) liegt au\xc3\x9f\x65rhalb der Jahre 1 bis "
        "9999; keine CSV-Zeit kann sie angeben."},
    {"RecordingCheck", "Frozen values", "Eingefrorene Werte"},
    {"RecordingCheck", "values frozen in every data set: filled or stalled recording",
        "Werte in allen Datenreihen eingefroren: aufgef\xc3\xbcllte oder stehende Aufzeichnung"},
    {"RecordingCheck", "sensor stuck?", "Sensor h\xc3\xa4ngt?"},
    // Limits and their episodes, the daily pattern
    {"Lumentrax", "Limits...", "Grenzwerte..."},
    {"Lumentrax", "Limit Episodes", "Grenzwert-Episoden"},
    {"Lumentrax", "Daily Pattern", "Tagesmuster"},
    {"limitsDialog", "Limits", "Grenzwerte"},
    {"limitsDialog", "Add Preset", "Vorgabe hinzuf\xc3\xbcgen"},
    {"LimitsDialogClass", "above", "\xc3\xbc\x62\x65r"},
    {"LimitsDialogClass", "below", "unter"},
    {"LimitEpisodes", "%1 episodes", "%1 Episoden"},
    {"LimitEpisodes", "no episodes", "keine Episoden"},
    {"LimitEpisodes", "Mould risk: relative humidity above 70 % for at least 6 h",
        "Schimmelgefahr: relative Feuchte \xc3\xbc\x62\x65r 70 % f\xc3\xbcr mindestens 6 h"},
    {"limitEpisodesDialog", "Limit Episodes", "Grenzwert-Episoden"},
    {"LimitEpisodesDialogClass", "Duration", "Dauer"},
    {"LumentraxExport", "Limit %1 %2: %3", "Grenzwert %1 %2: %3"},
    {"dailyPatternDialog", "Daily Pattern", "Tagesmuster"},
    {"dailyPatternDialog", "Save as PNG...", "Als PNG speichern..."},
    {"DailyPattern", "Daily pattern: %1 [%2]", "Tagesmuster: %1 [%2]"},
    {"DailyPattern", "no value", "kein Wert"},
    {"DailyPatternDialogClass", "Error while writing file!", "Fehler beim Schreiben der Datei!"},
    {"DailyPatternDialogClass", "The picture could not be made.", "Das Bild konnte nicht erstellt werden."},
    // Append Recording
    {"Lumentrax", "Append Recording...", "Aufzeichnung anh\xc3\xa4ngen..."},
    {kChart, "Append Recording", "Aufzeichnung anh\xc3\xa4ngen"},
    {kChart, "Klimavox Sampling (*.csv *.CSV *.log *.LOG)", "Klimavox Datenaufzeichnung (*.csv *.CSV *.log *.LOG)"},
    {"RecordingJoin", "Data set %1 %2 is missing in the recording.", "Datensatz %1 %2 fehlt in der Aufzeichnung."},
    {"RecordingJoin", "Data set %1 %2 of the recording is not in the project.",
        "Datensatz %1 %2 der Aufzeichnung ist nicht im Projekt."},
    {"RecordingJoin", "Data set %1 differs: %2 in the project, %3 in the recording.",
        "Datensatz %1 weicht ab: %2 im Projekt, %3 in der Aufzeichnung."},
    {"RecordingJoin",
        "Together the recordings hold %1 samples a data set, but a project holds at most %2.\nKeep the newest %2 "
        "samples (the oldest %3 are left out)?",
        "Zusammen enthalten die Aufzeichnungen %1 Messwerte je Datensatz, ein Projekt fasst h\xc3\xb6\x63hstens "
        "%2.\nDie neuesten %2 Messwerte behalten (die \xc3\xa4ltesten %3 entfallen)?"},
    {"RecordingJoin", "Together the recordings hold more than %1 samples a data set; nothing was joined.",
        "Zusammen enthalten die Aufzeichnungen mehr als %1 Messwerte je Datensatz; nichts wurde "
        "zusammengef\xc3\xbchrt."},
    {"RecordingJoin", "%1 samples of the same time differ between the recordings; the project's values are kept.",
        "%1 Messwerte gleicher Zeit unterscheiden sich zwischen den Aufzeichnungen; die Werte des Projekts bleiben."},
};

// The program's German catalogue, installed for the lifetime of the object.
struct German {
    // Qt keeps only a pointer to an installed translator and does not own it, so it lives here as
    // a member and is taken out again in the destructor.
    QTranslator translator;
    // A failed load is reported with EXPECT, since GoogleTest's fatal assertions cannot be used in
    // a constructor. The test then runs on, and its German expectations fail as well.
    German()
    {
        EXPECT_TRUE(translator.load(programCatalogue(LANGUAGE_GERMAN)));
        QCoreApplication::installTranslator(&translator);
    }
    // Without the removal, later tests in the same process would still run with German texts.
    ~German() { QCoreApplication::removeTranslator(&translator); }
    // The application holds the address of this object's own translator, so the object is tied to
    // its place and must not be duplicated.
    German(const German&) = delete;
    German& operator=(const German&) = delete;
};

// The side panel and chart object of a new project.
struct Panel : ChartFixture {
    Panel()
        : ChartFixture(QStringLiteral("/p"), QStringLiteral("/i"))
    {
    }
};

// Also keeps the filter the open dialog was given.
class Prompts : public ScriptedPrompter {
public:
    // Holds the filter of the latest open dialog only; each call overwrites it.
    QString filter;
    QString openFileName(QWidget* parent, const QString& caption, const QString& d, const QString& f) override
    {
        filter = f;
        // The scripted answer and the entry in the list of shown dialogs still come from the base
        // class, so a test can use fileNames and shown as usual.
        return ScriptedPrompter::openFileName(parent, caption, d, f);
    }
};

// Turns the expected bytes into the text Qt compares with: the two bytes \xc3\xbc become the
// single character ü.
QString de(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Asks the translator directly, without installing it, so the result depends neither on the
// application's language nor on any dialog. A text that is not found comes back empty, which means
// that even a row with equal columns, such as "Home", fails when its entry is missing.
TEST(GermanCatalogue, TranslatesEveryText)
{
    QTranslator german;
    ASSERT_TRUE(german.load(programCatalogue(LANGUAGE_GERMAN)));
    // EXPECT lets the loop go on after a mismatch, so one run lists every row that is wrong, each
    // with its context and English text.
    for (const Row& row : kRows)
        EXPECT_EQ(de(row.de), german.translate(row.context, row.en)) << row.context << ": " << row.en;
}

// Goes the other way round from the table: it builds the real dialogs, calls the text functions
// and runs failing imports, then compares what they show. A text requested in the wrong context
// would stay English here although its row in the table passes.
TEST(GermanCatalogue, IsWhatTheProgramShows)
{
    // Has to come before any dialog or panel is built, because their texts are looked up while
    // they are constructed. As the first local object it is also destroyed last, after all the
    // widgets below.
    const German german;
    {
        // The dialogs are only constructed and never shown or executed, so nothing here waits for
        // input.
        ImportDialogClass dialog(nullptr);
        EXPECT_EQ(de("Daten Importieren..."), dialog.windowTitle());
        EXPECT_EQ(de("Importiere Klimavox Daten"), formWidget<QToolButton>(&dialog, "buttonImportBIN")->text());
        EXPECT_EQ(de("Importiere Klimavox CSV"), formWidget<QToolButton>(&dialog, "buttonImportCSV")->text());
        EXPECT_EQ(de("Importiere airDomo-VIS Daten"), formWidget<QToolButton>(&dialog, "buttonImportDORVA")->text());
        ProgressDialogClass progress(nullptr, QString(), QString());
        EXPECT_EQ(de("Bitte Warten..."), progress.windowTitle());
        RecordingCheckDialogClass check(nullptr);
        EXPECT_EQ(de("Aufzeichnung pr\xc3\xbc\x66\x65n"), check.windowTitle());
        EXPECT_EQ(de("L\xc3\xbc\x63ke"), g_findingKindText(FindingKind::Gap));
        // Column 1 of the check's table; the header is read through the model, which is where the
        // view takes its titles from.
        EXPECT_EQ(de("Datenreihe"), check.form.tableCheck->model()->headerData(1, Qt::Horizontal).toString());
        LimitEpisodesDialogClass episodes(nullptr);
        EXPECT_EQ(de("Grenzwert-Episoden"), episodes.windowTitle());
        DailyPatternDialogClass pattern(nullptr);
        EXPECT_EQ(de("Tagesmuster"), pattern.windowTitle());
        EXPECT_EQ(de("Eingefrorene Werte"), g_findingKindText(FindingKind::FrozenValues));
        // Default figures hold no episode, so the text is the "no episodes" form rather than a
        // count of zero.
        EXPECT_EQ(de("keine Episoden"), g_limitFiguresText(LimitFigures(), QString(), 1));
    }
    {
        // The smallest model the dialog can use here: one temperature and one relative humidity
        // set. Only names are filled in, because the dialog picks its proposals by them.
        ModelBuffers m;
        m.settings.dataCount = 2;
        g_char2Buffer(m.settings.name[0], "Temp Innen", NAME_SIZE);
        g_char2Buffer(m.settings.name[1], "rel. Feuchte Innen", NAME_SIZE);
        DerivedDialogClass dialog(nullptr, &m.settings, m.data);
        EXPECT_EQ(de("Abgeleitete Daten hinzuf\xc3\xbcgen"), dialog.windowTitle());
        EXPECT_EQ(de("Temperatur:"), formWidget<QLabel>(&dialog, "labelTemperature")->text());
        // The proposed name is the translated pattern "Abs. humidity (%1)" filled with the place
        // that both set names share, here "Innen".
        EXPECT_EQ(de("Abs. Feuchte (Innen)"), formWidget<QLineEdit>(&dialog, "editName")->text());
        // Choosing the difference brings a second, outside pair into play. The first label
        // therefore changes from "Temperatur:" to "Temperatur innen:" without the dialog being
        // built again, which checks the texts set at run time as well as those of the form.
        formWidget<QRadioButton>(&dialog, "radioDifference")->setChecked(true);
        EXPECT_EQ(de("Temperatur innen:"), formWidget<QLabel>(&dialog, "labelTemperature")->text());
        EXPECT_EQ(de("Rel. Feuchte au\xc3\x9f\x65n:"), formWidget<QLabel>(&dialog, "labelOutsideHumidity")->text());
    }

    // The core's texts, through their own translation context.
    EXPECT_EQ(de("Anlage l\xc3\xa4uft"), airDomoStateText(12));
    // Code 99 reads the same as "Manual Off" in the table, so a code well above the 12 used before
    // still gives a translated text.
    EXPECT_EQ(de("Hand Aus"), airDomoStateText(99));
    // The table keeps this text under LXChartClass, although it is asked for here through
    // LXChartTexts. Both must lead to the same context.
    EXPECT_EQ(de("Es sind zu viele Daten in der Datei enthalten. Bitte kontaktieren Sie Ostvald."),
        LXChartTexts::tr("File is containing too many data. Please contact Ostvald."));
    // These two calls go through the chart class itself, so they cover the same context from its
    // other user.
    EXPECT_EQ(de("Importiere Datenaufzeichnung..."), LXChartClass::tr("Importing Sampling Data..."));
    EXPECT_EQ(de("Klimavox CSV Daten"), LXChartClass::tr("CSV Klimavox Data"));
    // The time in each state: decimal commas, and the day in its singular and plural.
    EXPECT_EQ(de("62,3 %"), g_stateShareText(0.6234));
    // A share of 0.0001 is 0.01 %, which would round to 0,0 % and look like a state that never
    // occurred. The text gives the bound instead.
    EXPECT_EQ(de("< 0,1 %"), g_stateShareText(0.0001));
    // 250 minutes are 4 h 10 min; below a full day the text has no day part.
    EXPECT_EQ(de("04:10 h"), g_stateDurationText(250 * 60000));
    // 1440 + 250 = 1690 minutes, one day and 4 h 10 min, which needs the singular "Tag".
    EXPECT_EQ(de("1 Tag 04:10 h"), g_stateDurationText((24 * 60 + 250) * 60000LL));
    // 3 * 1440 + 250 = 4570 minutes, three days and 4 h 10 min, which needs the plural "Tage".
    EXPECT_EQ(de("3 Tage 04:10 h"), g_stateDurationText((3 * 24 * 60 + 250) * 60000LL));
    StateShares shares;
    // A single sample that is also the whole total makes the share 1, shown as 100,0 %. The 90
    // minutes set below become 01:30 h.
    shares.samples[STATE_SYSTEM_RUNNING] = shares.totalSamples = 1;
    shares.durationMs[STATE_SYSTEM_RUNNING] = shares.totalMs = 90 * 60000;
    // One line per state that occurs, each ended by a newline. The states without samples are left
    // out, otherwise the text would hold more than this line.
    EXPECT_EQ(de("Anlage l\xc3\xa4uft: 100,0 %, 01:30 h\n"), g_stateSharesText(shares));

    QTemporaryDir dir;
    const QString bad = writeFileIn(dir, "bad.csv", "x\n");
    {
        // Each import gets its own panel and prompter in its own block, so the counts of shown
        // dialogs start from zero and nothing carries over from the import before.
        Panel panel;
        EXPECT_EQ(de("airDomo Status"), panel.chart.m_stateModeCheckBox()->text());
        ScriptedPrompter prompter;
        // The scripted name answers the open dialog, so the import runs through without a person
        // at the screen.
        prompter.fileNames << bad;
        EXPECT_FALSE(panel.chart.m_importDomo());
        // The file dialog comes first and the error box second. The count is asserted before the
        // entries are read, as an index past the end would stop the whole test program.
        ASSERT_EQ(2, prompter.shown.size());
        EXPECT_EQ(de("\xc3\x96\x66\x66ne airDomo-Vis Datenaufzeichnung"), prompter.shown[0].title);
        EXPECT_EQ(de("Lumentrax Fehler"), prompter.shown[1].title);
        EXPECT_EQ(de("Fehler in Zeile 1 !\nKeine airDomo-Vis Datenaufzeichnung."), prompter.shown[1].text);
        // Lets events still pending from the import be handled while the panel exists.
        QApplication::processEvents();
    }
    {
        Panel panel;
        // This prompter is used instead of the plain one because the file filter is checked too.
        Prompts prompts;
        prompts.fileNames << writeFileIn(dir, "wide.csv", "T\nZeit\n");
        EXPECT_FALSE(panel.chart.m_importCSV());
        ASSERT_EQ(2, prompts.shown.size());
        EXPECT_EQ(de("\xc3\x96\x66\x66ne Klimavox Datenaufzeichnung"), prompts.shown[0].title);
        // Only the words of the filter are translated. The patterns in the brackets must stay as
        // they are, since the file dialog matches file names against them.
        EXPECT_EQ(de("Klimavox Datenaufzeichnung (*.csv *.CSV)"), prompts.filter);
        EXPECT_EQ(de("Fehler in CSV Zeile 2 !\nZu viele Spalten."), prompts.shown[1].text);
    }
    {
        Panel panel;
        Prompts prompts;
        prompts.fileNames << writeFileIn(dir, "long.csv", QByteArray(40, 't') + "\n");
        EXPECT_FALSE(panel.chart.m_importCSV());
        ASSERT_EQ(2, prompts.shown.size());
        EXPECT_EQ(de("Fehler im CSV Titel Zeile 1 !"), prompts.shown[1].text);
    }
}

// Every entry of the catalogue source is translated, but for the texts that read the same in
// both languages (names, file filters, format strings) and the texts the program keeps in
// English on purpose; a text added without its German form fails here.
TEST(GermanCatalogue, HasNoUnfinishedEntryButTheListedOnes)
{
    // Matched by the English text alone, whatever its context, so one entry here excuses that text
    // wherever it occurs. An entry that gets its translation later does no harm if it stays in the
    // list.
    const QSet<QString> sameInBoth = {
        QStringLiteral("toolBar"),
        QStringLiteral(" (min %1 / \u2300 %2 / max %3 %4)"),
        QStringLiteral(" (%1 / %2 / %3 %4)"),
        QStringLiteral("Lumentrax"),
        QStringLiteral("CSV airDomo-Vis Data"),
        QStringLiteral("Lumentrax Projekt (*.gpx)"),
        QStringLiteral("File is no Klimavox sampling!"),
        QStringLiteral("You found a secret..."),
    };
    // Reads the translation source in XML, not the compiled catalogue the other tests load,
    // because the state of each entry is recorded only there. The path is a string literal
    // supplied by the build, as QStringLiteral accepts nothing else.
    QFile file(QStringLiteral(LX_CATALOGUE_SOURCE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Carries the text from a source element to the translation element after it. This relies on
    // the format's order, in which the source of a message precedes its translation.
    QString source;
    QStringList unfinished;
    int messages = 0;
    // A parse error ends this loop just as the end of the file does, so the two are told apart
    // only by the hasError check after it.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            // Reads on to the end of the element, so the next readNext starts behind it.
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            // A finished entry has no type attribute and gives an empty string, which passes all
            // the checks below.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // Unfinished entries are collected rather than failed one by one. The second exception
            // matches a part of the text, unlike the list, which needs the whole of it.
            if (type == QLatin1String("unfinished") && !sameInBoth.contains(source)
                && !source.contains(QLatin1String("You found this one")))
                unfinished << source;
            // Both marks stand for entries whose text is no longer found in the program's sources.
            // The list above does not excuse them: such an entry has to be removed from the
            // catalogue.
            EXPECT_NE(QLatin1String("obsolete"), type) << qPrintable(source);
            EXPECT_NE(QLatin1String("vanished"), type) << qPrintable(source);
        }
    }
    // Has to come before the verdict: a file broken off halfway would otherwise pass with the
    // entries after the break unread.
    ASSERT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    // Guards against an empty pass. If no translation element were recognised, the list of
    // unfinished texts would be empty as well, and the test would succeed without having checked
    // anything.
    EXPECT_GT(messages, 200);
    // On failure the message lists all the untranslated texts at once, one to a line.
    EXPECT_TRUE(unfinished.isEmpty()) << qPrintable(unfinished.join(QLatin1Char('\n')));
}
