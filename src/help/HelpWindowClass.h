#pragma once

#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "ui_HelpWindowClass.h"

class QCloseEvent;

// The usual keys that close a window of its own, Escape and the platform's Close (Ctrl+W), on
// `window` as a whole.
QList<QKeySequence> g_closeKeys();
void g_addCloseKeys(QWidget* window);

// The help window: a top-level window of its own with the help pages of one language, the
// browser's back, forward and home navigation, the topic index and printing. The main window
// keeps at most one and is told its layout when it closes.
class HelpWindowClass : public QMainWindow {
    Q_OBJECT

public:
    HelpWindowClass(QString* appDir, QWidget* parent, QString* page, unsigned int language);

    // Shows the named page ("index.html", "choose.html" ...) of the help directory.
    void m_setSource(QString* page);

    // Layout reported by m_closed, and the browser's search path (the help directory).
    const QByteArray& m_savedGeometry() const { return savedGeometry; }
    const QByteArray& m_savedState() const { return savedState; }
    const QStringList& m_searchPaths() const { return searchPaths; }

public slots:
    void s_search();
    void s_print();

signals:
    // The pointers refer to savedGeometry and savedState and are valid during the call only.
    void m_closed(QByteArray* geometry, QByteArray* state);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QByteArray savedGeometry;
    QByteArray savedState;
    QStringList searchPaths;

    // The form's widgets; tests find them by their object names.
    Ui_HelpWindow ui;
};
