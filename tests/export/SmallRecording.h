#pragma once

// The recording the in-process exporter tests export: a controller CSV export of two data
// sets, 40 samples ten minutes apart from 07.10.2024 06:00; the temperature rises from 20.0
// by 0.1 a sample.

#include <QByteArray>
#include <QLatin1Char>
#include <QString>

inline QByteArray smallRecording()
{
    QByteArray csv = "Klimavox 1\nZeit;Temp Innen;Feuchte Innen\n";
    for (int i = 0; i < 40; ++i) {
        const int minutes = i * 10;
        csv += QStringLiteral("07.10.2024 %1:%2:00;%3;%4\n")
                   .arg(6 + minutes / 60, 2, 10, QLatin1Char('0'))
                   .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                   .arg(20.0 + 0.1 * i, 0, 'f', 1)
                   .arg(40 + i % 7)
                   .toLatin1();
    }
    return csv;
}
