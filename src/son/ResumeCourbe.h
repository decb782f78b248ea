#pragma once

#include <QLocale>
#include <QString>

#include <vector>

// The shape of a curve in one French sentence, for the status line and the
// screen reader: what the eye takes in at a glance, said from the data.

// A spectrum as shown: its abscissae in nm and the ordinate's name ("A",
// "T"...), unit ("", " %") and decimals.
struct TSpectreResume {
    std::vector<double> lambda;
    std::vector<double> y;
    QString nom = QStringLiteral("A");
    QString unite;
    int decimales = 3;
};

// « Spectre de 400 à 700 nm, 301 points, maximum A = 0,823 à 512 nm, 2 pics :
// 512 nm et 655 nm, ligne de base plate. » The baseline is flat when the
// curve's two ends stand within a tenth of its range of each other; else
// the sentence says on which side it is higher.
QString resumeSpectre(const TSpectreResume& s, const QLocale& locale = QLocale());

// A kinetics run: its times in s, absorbances, and the fit's line when it
// is on (empty otherwise). « Cinétique de 2 min 30 s, 61 points, A = 0,812 au
// début et 0,205 à la fin ; Premier ordre : k = … »
QString resumeCinetique(const std::vector<double>& t, const std::vector<double>& a, const QString& ajustement,
                        const QLocale& locale = QLocale());

// « 45 s », « 2 min 30 s », « 1 h 5 min ».
QString dureeParlee(double secondes);
