#pragma once

// Helpers of the main-window tests: a settings location of each test's own and calls of the
// window's private slots through the object model, as the menus and timers make them.

#include "FormWidgets.h"
#include "chart/LXChartClass.h"
#include "shell/LumentraxClass.h"
#include "shell/rules/ChartSizing.h"

#include <QFrame>
#include <QMetaObject>
#include <QScrollArea>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Points the per-user INI location at a fresh directory for the lifetime of the object.
struct TempSettings {
    QTemporaryDir dir;
    TempSettings() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path()); }
    QString iniPath() const { return dir.path() + QStringLiteral("/Ostvald GmbH/Lumentrax.ini"); }
    QSettings ini() const { return QSettings(iniPath(), QSettings::IniFormat); }
};

inline void invoke(LumentraxClass& w, const char* slot)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, slot, Qt::DirectConnection)) << slot;
}

inline void invokeNewProject(LumentraxClass& w, bool open)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "s_newProject", Qt::DirectConnection, Q_ARG(bool, open)));
}

inline bool invokeCloseProject(LumentraxClass& w)
{
    bool result = false;
    EXPECT_TRUE(QMetaObject::invokeMethod(&w, "s_closeProject", Qt::DirectConnection, Q_RETURN_ARG(bool, result)));
    return result;
}

inline void invokeProjectFileChanged(LumentraxClass& w, QString file, QString dir)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(w.m_chart() ? static_cast<QObject*>(w.m_chart()) : &w,
        w.m_chart() ? "m_projectFileChanged" : "s_projectFileChanged", Qt::DirectConnection, Q_ARG(QString*, &file),
        Q_ARG(QString*, &dir)));
}

// The object name of what the window's scroll area shows: its own empty content
// ("scrollAreaWidgetContents") or a chart.
inline QString scrollContent(const LumentraxClass& w)
{
    const QWidget* shown = formWidget<QScrollArea>(&w, "scrollArea")->widget();
    return shown ? shown->objectName() : QString();
}

// The chart's size in the whole-chart mode for the window as it is now.
inline QSize fittedChartSize(const LumentraxClass& w)
{
    const QWidget* central = formWidget<QWidget>(&w, "centralwidget");
    const ChartSize size = computeChartSize(ZOOM_WHOLE_CHART,
        central->width() - formWidget<QFrame>(&w, "frameSetup")->width() - 14, central->height() - 8, w.m_chartBase())
                               .size;
    return QSize(size.width, size.height);
}
