#pragma once

#include <QLocale>
#include <QString>

// A measured value and its uncertainty as a lab writes them: the error kept
// to its first significant digit, or two when that digit is a 1 (0,00014,
// not 0,0001), and the value rounded at the same place.
int decimalesPourErreur(double erreur);
// In the locale's way, without grouping.
QString nombreFixe(double valeur, int decimales, const QLocale& locale = QLocale());
// A value as the user typed it back: up to 10 significant digits, the
// locale's way, no grouping; empty for what is not a number.
QString nombreSaisi(double valeur, const QLocale& locale = QLocale());
// "7,085 ± 0,037"
QString valeurEtErreur(double valeur, double erreur, const QLocale& locale = QLocale());
