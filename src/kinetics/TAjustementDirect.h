#pragma once

#include "maths/Ajustements.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// The fit of a kinetics run, redone as the run grows: from the fifth reading
// on, after every reading, and at once when a whole run is given (restored or
// finished). It tells its result at each fit, and what a screen reader should
// announce no more than once every few seconds: a run's last word is never
// lost, since the end of a run announces what is pending.
class TAjustementDirect : public QObject {
    Q_OBJECT

public:
    static constexpr int pointsMinimum = 5;
    static constexpr std::int64_t intervalleAnnoncesMs = 5000;

    explicit TAjustementDirect(QObject* parent = nullptr);

    void setActif(bool actif);
    bool actif() const { return actif_; }
    void setModele(TModeleCinetique modele);
    TModeleCinetique modele() const { return modele_; }
    // Only the readings whose time lies in [debut, fin] are fitted.
    void setFenetre(double debut, double fin);
    void setHorloge(std::function<std::int64_t()> maintenantMs) { maintenant_ = std::move(maintenantMs); }

    // A new run: its readings so far (none for a run that starts).
    void remplace(std::vector<double> t, std::vector<double> a);
    void ajouteLecture(double t, double a);
    // The run is over: the pending announcement goes now.
    void termine();

    const TAjustementCinetique& resultat() const { return resultat_; }
    // The result line, empty while there is none.
    QString texte() const { return texte_; }

Q_SIGNALS:
    void resultatChange(const QString& texte);
    void annonce(const QString& texte);

private:
    void ajuste();
    void annonceSiLePermet(bool maintenant);

    bool actif_ = false;
    TModeleCinetique modele_ = TModeleCinetique::ordre1;
    double debut_ = -std::numeric_limits<double>::infinity();
    double fin_ = std::numeric_limits<double>::infinity();
    std::vector<double> t_;
    std::vector<double> a_;
    TAjustementCinetique resultat_;
    QString texte_;
    QString annonce_;              // the last text announced
    std::int64_t derniereAnnonce_ = std::numeric_limits<std::int64_t>::min() / 2;
    std::function<std::int64_t()> maintenant_;
};
