/*
 * Parses a job's limit texts and draws one data set's daily pattern as PNG or SVG. Both formats go
 * through the same paint call and differ in the painter's target.
 */
#include "ExportAnalyses.h"

#include "chartview/DailyPatternPicture.h"
#include "export/rules/ExportLimits.h"

#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

QVector<ClimateLimit> g_exportJobLimits(const QStringList& texts)
{
    QVector<ClimateLimit> limits;
    for (const QString& text : texts) {
        ClimateLimit limit;
        // A rejected text shortens the list: if the second of three fails, the third one's limit
        // lands at index 1.
        if (g_parseExportLimit(text, &limit))
            limits.append(limit);
    }
    return limits;
}

bool g_writeDailyPattern(QIODevice& device, bool svg, const ModelRef& model, int set, QSize size, const QString& title)
{
    const settingsT& s = *model.settings;
    const DailyPattern pattern = g_dailyPattern(*model.data[0], *model.data[set], s.viewBegin, s.viewEnd);
    DailyPatternLabels labels;
    labels.title = g_buffer2QString(s.name[set], NAME_SIZE);
    labels.unit = g_buffer2QString(s.unit[set], UNIT_SIZE);
    labels.decimals = s.decimals[set];
    if (!svg) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        g_paintDailyPattern(painter, size, pattern, labels);
        // Painting has to end before the image it draws on is saved.
        painter.end();
        return image.save(&device, "PNG");
    }
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    g_paintDailyPattern(painter, size, pattern, labels);
    // The generator writes the SVG to the device when painting ends, so the device must stay open
    // until here.
    return painter.end();
}
