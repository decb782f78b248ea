#pragma once

#include "common/TJournalMesures.h"
#include "common/Vecteur.h"
#include "kinetics/run/TCadenceLectures.h"
#include "kinetics/run/TReglageTemps.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TAccesInstrument;

// A kinetics run, without any window: absorbance against the seconds since
// it started, at one wavelength. It owns the run's state, its points and
// markers, its pace (what each tick of the reading clock does), its time step
// and count, its journal and whether an export covers it; it asks the
// instrument for readings and takes those that come back while it goes on.
// What a window shows follows from its signals, all emitted synchronously,
// often from inside the link's waits.
class TRunCinetique : public QObject {
    Q_OBJECT

public:
    static constexpr int capacite = indiceMaxVecteur + 1;
    static inline const QString texteCapacite = QStringLiteral("Capacité maximale atteinte : 2001 points");
    static inline const QString texteLectureAbandonnee =
        QStringLiteral("Lecture abandonnée : l'instrument n'a pas répondu en %1 s");
    static inline const QString texteFinSansLecture =
        QStringLiteral("Acquisition terminée : la dernière lecture n'est pas venue");
    static qint64 delaiLectureMs(int periodeMs) { return TCadenceLectures::delaiLectureMs(periodeMs); }

    // journal: where every point and marker is written as it comes.
    TRunCinetique(TAccesInstrument& instrument, std::unique_ptr<TJournalMesures> journal,
                  QObject* parent = nullptr);
    ~TRunCinetique() override;

    // The clocks: monotonic milliseconds, and the time of day as a fraction
    // of a day (what the run's start shows).
    std::function<qint64()> horlogeMs;
    std::function<double()> heureDuJour;
    // The shortest bound on a reading (10 s unless a test on real time
    // shortens it).
    void setDelaiLectureMinimal(qint64 ms) { cadence_.setDelaiMinimal(ms); }

    // Fields of the run.
    double InstantDebut = 0.0;
    bool DejaSauve = false;
    bool acquisitionEnCours = false;

    TReglageTemps& reglage() { return reglage_; }
    const TReglageTemps& reglage() const { return reglage_; }
    TJournalMesures& journal() { return *journal_; }
    int nbrePoints() const { return nbrePoints_; }
    const Tvecteur& temps() const { return temps_; }
    const Tvecteur& absorbances() const { return absorbances_; }
    struct TRepere {
        double t;
        QString texte;
    };
    const std::vector<TRepere>& reperes() const { return reperes_; }
    // The wavelength the run was read at, and the time step of its last
    // readings: what its exports say, whatever the fields now show for the
    // next run. 0 when unknown (no run yet, or a journal that does not say).
    int lambda() const { return lambda_; }
    int pas() const { return pas_; }
    // Whole seconds since the run started.
    int secondes() const;
    // More than 10 points that no export covers: what a question must
    // protect before anything replaces them.
    bool aSauvegarder() const { return nbrePoints_ > 10 && !DejaSauve; }

    // A new run at this wavelength (its journal's header), and its first
    // reading asked.
    void commence(int lambda);
    // A tick of the reading clock.
    void tic();
    // A reading of the instrument during the run: a point.
    void lecture(double A);
    // Stop: the run ends; with 10 points or fewer it is cleared.
    void arrete();
    // "RàZ": no points, no markers, no journal.
    void efface();
    // A marker at t seconds (an empty text is a marker all the same).
    void ajouteRepere(int t, const QString& texte);
    // An export took every point so far: the journal goes once the run is
    // over, and a point or a marker after it makes the run unsaved again.
    void exportee();
    // The time step one second up; during a run this may thin the points
    // out. False when refused.
    bool pasHaut();
    // A run read back from its journal, with its markers, step and count;
    // its journal goes on.
    void restaure(const TCourbeRejouee& courbe, const QMap<QString, QString>& entete);

Q_SIGNALS:
    // Point indice is in, at t seconds.
    void pointAjoute(int indice, int t, double absorbance);
    void repereAjoute(int t, const QString& texte);
    // The points were replaced as a whole (thinned out, or read back).
    void pointsRemplaces();
    // No points and no markers any more.
    void runEffacee();
    // The run ended by itself (duration, capacity) or by Stop.
    void runTerminee();
    void message(const QString& texte);

private:
    void termine();
    void eclaircit();
    void commenceJournal(int lambda);

    TAccesInstrument& instrument_;
    std::unique_ptr<TJournalMesures> journal_;
    TReglageTemps reglage_;
    TCadenceLectures cadence_;
    Tvecteur temps_{};
    Tvecteur absorbances_{};
    int nbrePoints_ = 0;
    std::vector<TRepere> reperes_;
    int lambda_ = 0;
    int pas_ = 0;
};
