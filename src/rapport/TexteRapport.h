#pragma once

#include "rapport/ContenuRapport.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

class Tgraphe;

// The report's texts, as rich text for Qt's text document: what goes above
// the graph and what goes under it. Numbers, dates and times in the user's
// way; every text from the user or a file is escaped.

// The title (the user's, else what the window measures), what the window
// measures with the date and time, the names typed and the instrument's
// settings.
QString htmlEnTeteRapport(const TNomsRapport& noms, const QDateTime& date, const TContenuRapport& contenu,
                          const QLocale& locale = QLocale());

// The table of peaks beside the list of curves (each with its colour, its
// points and its extent), then the results.
QString htmlSuiteRapport(const Tgraphe& graphe, const TContenuRapport& contenu, const QLocale& locale = QLocale());
