#pragma once

#include "etalonnage/UnitesConcentration.h"
#include "maths/Etalonnage.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <vector>

// A value not given yet is NaN: the standard waits outside the fit.
struct TEtalon {
    double concentration = TAjustement::nan;
    double absorbance = TAjustement::nan;
    QString origine;  // "saisie", "mesure", or the kept curve it was read on
};

struct TInconnue {
    QString nom;
    double absorbance = 0;
};

// A calibration as the user builds it: the settings, the standards and the
// unknowns, and what follows from them. It knows no window and no
// instrument: values come in typed, measured or read on curves, and every
// change is told by `change`.
class TSerieEtalonnage : public QObject {
    Q_OBJECT

public:
    explicit TSerieEtalonnage(QObject* parent = nullptr);

    int lambda = 500;               // nm
    TUnite unite = TUnite::mmolL;
    double chemin = 1;              // optical path, cm
    bool parOrigine = false;
    double limiteLineaire = 1.5;    // absorbance above which the line is not trusted
    std::vector<TEtalon> etalons;
    std::vector<TInconnue> inconnues;

    // Tell that fields were changed directly.
    void modifie();
    void ajouteEtalon(const TEtalon& etalon);
    void ajouteInconnue(const TInconnue& inconnue);

    const TEtalonnage& etalonnage() const { return etalonnage_; }
    TConcentration concentration(const TInconnue& inconnue) const;

    // What a screen reader reads and the clipboard gets.
    QString texteDroite(const QLocale& locale = QLocale()) const;
    QString texteInconnue(std::size_t i, const QLocale& locale = QLocale()) const;
    // Everything as TAB-separated rows: settings, standards, unknowns, fit.
    QString tableau(const QLocale& locale = QLocale()) const;

    // The calibration as a file a spreadsheet opens (';' between columns,
    // the locale's decimal separator) and as Lumko reads back. lis returns
    // an empty text, or why the text is not a calibration (nothing changed).
    QString versCsv(const QLocale& locale = QLocale()) const;
    QString lis(const QString& csv);

Q_SIGNALS:
    void change();

private:
    void recalcule();
    QString lignes(QChar separateur, const QLocale& locale) const;

    TEtalonnage etalonnage_;
};
