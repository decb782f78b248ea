#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// The file "Exporter pour tableur…" writes: every curve a window shows, as a
// spreadsheet of the user's country opens it, numbers as numbers. Plain
// functions of the curves, their names, the settings and a locale; no
// window, no graph, no disk.

// A curve as it goes into the table: its name, its abscissae (nm, or s for
// a run) and its absorbances, in the curve's own order.
struct TCourbeTableur {
    QString nom;
    std::vector<double> x;
    std::vector<double> a;
};

// A marker of a run: its time in seconds and what the user typed.
struct TRepereTableur {
    double t = 0;
    QString texte;
};

// What the lines above the table say: a title, when the file was made and
// the settings, each as a name and its value as the user reads them
// ("Plage", "500 à 600 nm").
struct TEnteteTableur {
    QString titre;
    QDateTime moment;
    std::vector<std::pair<QString, QString>> reglages;
};

// The locale's decimal separator, and the column separator that cannot be
// taken for it: ";" under a decimal comma, "," otherwise.
struct TFormatTableur {
    QString decimale;
    QChar separateur;

    static TFormatTableur de(const QLocale& locale);
};

// Every curve's points on one column of wavelengths: no curve repeats a
// wavelength, and each one has a value at every wavelength of the others
// that falls within its own range. Otherwise each curve gets its own pair
// of columns.
bool grilleCommune(const std::vector<TCourbeTableur>& courbes);

// The lines of the spectra's file, without line ends: the header block
// (title, date and time, settings, the curves' names), an empty line, the
// columns' names, then the values. On a common grid: λ increasing, then
// one column per curve, empty where a curve has no value; otherwise λ and
// A for each curve in turn, each in the curve's order. A value that is not
// a finite number is an empty cell; a point whose wavelength is not one is
// left out.
QStringList lignesTableurSpectres(const std::vector<TCourbeTableur>& courbes, const TEnteteTableur& entete,
                                  const QLocale& locale);

// The lines of a run's file: the header block, an empty line, then time
// (s), absorbance and the markers' texts, each marker on the row of its
// time, or on a row of its own, in time order, when no reading has that
// time. Markers of the same time share their cell.
QStringList lignesTableurCinetique(const TCourbeTableur& run, const std::vector<TRepereTableur>& reperes,
                                   const TEnteteTableur& entete, const QLocale& locale);

// The settings a spectrum's file names: the range, the speed (left out when
// none is chosen), and the range the blank covers when there is one.
std::vector<std::pair<QString, QString>> reglagesSpectre(int debut, int fin, const QString& vitesse,
                                                         std::optional<std::pair<int, int>> blanc);
// A run's: its wavelength and time step (either left out when unknown, 0),
// and the time of day it started when known.
std::vector<std::pair<QString, QString>> reglagesCinetique(int lambda, int pas, const QString& debut);

// A cell as the format writes it: between double quotes, its own doubled,
// when it holds the separator, a double quote or a line break.
QString celluleTableur(const QString& texte, QChar separateur);
// A number with the locale's decimal separator and nothing else of the
// locale (ASCII digits, "-" and "e", no grouping), so that the spreadsheet
// of that country reads it as a number; up to 10 significant digits. Empty
// for what is not a finite number.
QString nombreTableur(double valeur, const TFormatTableur& format);

// The bytes of the file: UTF-8 after its byte-order mark, CR LF after every
// line.
QByteArray octetsTableur(const QStringList& lignes);

// The name typed, with ".csv" when it has no extension.
QString avecExtensionCsv(const QString& chemin);
