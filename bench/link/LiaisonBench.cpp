// How long the program takes to acknowledge each line of a scan, and how long
// a whole scan takes against the time its bytes need on a 9600-baud line.
// The instrument is the simulator at its real pacing (960 bytes/s, 7O1).
#include "graph/TPuitsGraphe.h"
#include "graph/Tgraphe.h"
#include "link/Commandes.h"
#include "link/THoteLiaison.h"
#include "link/TLiaison.h"
#include "mesure/TMesureSpectre.h"
#include "sim/TSimulateur.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <memory>
#include <vector>

namespace {

// A host with no user behind it: it answers -1 to any list of ports and drops every error message.
class THoteMuet : public THoteLiaison {
public:
    int choisitPort(const QStringList&) override { return -1; }
    void afficheErreur(const QString&) override {}
};

// What one scan measured, from the program's side of the line.
struct TMesureBalayage {
    std::vector<double> latencesUs; // NUL received -> its ACK written
    double dureeS = 0;              // instrument's ENQ received -> EOT received
    // Counted only while a scan is open, and the flag is tested before each byte is handled, so
    // the opening ENQ is not counted and the closing EOT is.
    qsizetype octetsLigne = 0;      // bytes the instrument sent in that time
};

class TBanc {
public:
    // The simulator keeps its real byte pacing but runs with a time factor of 0. The ini file
    // mapping COM7 to the simulator's device must exist before TMesureSpectre is built from its
    // path. Both byte signals are connected before Open so that no byte escapes the measure.
    // Returns false if the simulator, the ini file or the port fails.
    bool prepare(int points)
    {
        TConfigInstrument cfg;
        cfg.rapide = false;
        cfg.pointsForces = points;
        // A factor of 0 removes the simulated durations of the operations, so what a scan costs is
        // the wire and the program.
        cfg.facteurTemps = 0.0;
        sim_ = std::make_unique<TSimulateur>(cfg);
        if (!sim_->demarre()) return false;
        QFile ini(dossier_.filePath(QStringLiteral("lumko.ini")));
        if (!ini.open(QIODevice::WriteOnly)) return false;
        ini.write(QByteArray("[Ports]\nCOM7=") + sim_->peripherique().c_str() + "\n");
        ini.close();
        spectre_ = std::make_unique<TMesureSpectre>(hote_, puits_, ini.fileName(),
                                                   dossier_.filePath(QStringLiteral("journaux")));
        liaison_ = &spectre_->liaison();
        liaison_->VoieSerie.setDossierDiagnostic(dossier_.path());
        liaison_->VoieSerie.setComNumber(7);
        QObject::connect(&liaison_->VoieSerie, &TComPort::octetsRecus,
                         [this](const QByteArray& o) { recoit(o); });
        QObject::connect(&liaison_->VoieSerie, &TComPort::octetsEmis,
                         [this](const QByteArray& o) { emet(o); });
        liaison_->ConnectBtnClick(true);
        return liaison_->VoieSerie.Open();
    }

    TMesureBalayage balaye()
    {
        mesure_ = {};
        enBalayage_ = false;
        // The scan as the window starts it, over a blank taken as made.
        spectre_->BlancFait = true;
        chrono_.start();
        // Any start other than an announced one gives an empty measure, with no latencies and no
        // duration.
        if (spectre_->lanceSpectre(500, 800, 2) != TMesureSpectre::TDepart::eAnnonce) return {};
        while (spectre_->etatSpectre != TEtatSpectre::esAttente)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return mesure_;
    }

private:
    // All bytes of one chunk share one timestamp taken on arrival. ENQ opens a scan only while a
    // spectrum is running, no scan is open and the chrono has been started by balaye. NUL marks
    // the end of a point line, and EOT closes the scan with its duration.
    void recoit(const QByteArray& octets)
    {
        const double t = secondes();
        for (char c : octets) {
            if (enBalayage_) ++mesure_.octetsLigne;
            if (c == octetENQ && !enBalayage_ && spectre_->etatSpectre == TEtatSpectre::esSpectreEnCours
                && chrono_.isValid()) {
                enBalayage_ = true;
                debut_ = t;
            } else if (c == octetNUL) {
                nul_ = t;
            } else if (c == octetEOT && enBalayage_) {
                enBalayage_ = false;
                mesure_.dureeS = t - debut_;
            }
        }
    }

    void emet(const QByteArray& octets)
    {
        // Only a write of exactly one ACK byte is timed. Clearing nul_ to -1 means a second ACK
        // with no new NUL is not counted. For example, NUL at 1.2000 s and ACK at 1.2003 s give
        // 300 µs.
        if (octets.size() == 1 && octets[0] == octetACK && nul_ >= 0) {
            mesure_.latencesUs.push_back((secondes() - nul_) * 1e6);
            nul_ = -1;
        }
    }

    double secondes() const { return static_cast<double>(chrono_.nsecsElapsed()) * 1e-9; }

    QTemporaryDir dossier_;
    std::unique_ptr<TSimulateur> sim_;
    Tgraphe graphe_;
    TPuitsGraphe puits_{graphe_};
    THoteMuet hote_;
    std::unique_ptr<TMesureSpectre> spectre_;
    TLiaison* liaison_ = nullptr;
    QElapsedTimer chrono_;
    TMesureBalayage mesure_;
    bool enBalayage_ = false;
    double debut_ = 0;
    // A value of -1 means no NUL is waiting for its ACK.
    double nul_ = -1;
};

double somme(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v) s += x;
    return s;
}

// The vector is taken by copy so the caller's order is kept. The rank is rounded to the nearest
// index. With 301 values and q = 0.99, 0.99 × 300 + 0.5 = 297.5 gives index 297, the 298th
// smallest; q = 1 gives the maximum, and an empty vector gives 0.
double quantile(std::vector<double> v, double q)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Manual time is the instrument's ENQ-to-EOT span of each scan, so building the bench and starting
// the scan are left out.
void BM_Balayage301Points(benchmark::State& state)
{
    TBanc banc;
    if (!banc.prepare(301)) {
        state.SkipWithError("simulateur ou port indisponible");
        return;
    }
    std::vector<double> latences;
    double duree = 0;
    double filaire = 0;
    for (auto _ : state) {
        const TMesureBalayage m = banc.balaye();
        latences.insert(latences.end(), m.latencesUs.begin(), m.latencesUs.end());
        duree += m.dureeS;
        // In 7O1 each byte is 10 bits on the wire (start bit, 7 data bits, parity bit, stop bit),
        // so at 9600 baud 3000 bytes take 3.125 s.
        filaire += static_cast<double>(m.octetsLigne) * 10.0 / 9600.0;
        state.SetIterationTime(m.dureeS);
    }
    state.counters["lignes"] = static_cast<double>(latences.size());
    state.counters["nul_ack_median_us"] = quantile(latences, 0.5);
    state.counters["nul_ack_p99_us"] = quantile(latences, 0.99);
    state.counters["nul_ack_max_us"] = quantile(latences, 1.0);
    state.counters["duree_s"] = duree / static_cast<double>(state.iterations());
    state.counters["temps_fil_s"] = filaire / static_cast<double>(state.iterations());
    // A ratio of 1 means the scan went exactly as fast as its bytes allow; anything above that is
    // waiting beyond the wire.
    state.counters["rapport"] = filaire > 0 ? duree / filaire : 0;
    // The program's own share: the time it held each line before its ACK,
    // against the wire time of the scan.
    state.counters["part_programme"] = filaire > 0 ? somme(latences) * 1e-6 / filaire : 0;
}

BENCHMARK(BM_Balayage301Points)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The instrument's own view, without the simulator: a thread writes point
// lines on a raw pty at 960 bytes/s and times, for each, the moment its NUL
// is written to the moment the ACK can be read back. This includes the
// kernel's pty and the wake-up of the program's event loop.
class TInstrumentBrut {
public:
    // cfmakeraw turns off echo and line processing, so each byte written reaches the reader
    // unchanged and one at a time.
    bool ouvre()
    {
        maitre_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (maitre_ < 0 || ::grantpt(maitre_) != 0 || ::unlockpt(maitre_) != 0) return false;
        termios t{};
        ::tcgetattr(maitre_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(maitre_, TCSANOW, &t);
        esclave_ = QString::fromLocal8Bit(::ptsname(maitre_));
        return true;
    }

    // The thread is joined before the master is closed, so it never writes to a closed descriptor.
    ~TInstrumentBrut()
    {
        if (fil_.joinable()) fil_.join();
        if (maitre_ >= 0) ::close(maitre_);
    }

    QString esclave() const { return esclave_; }

    // The previous thread must have been joined, through attends, before this call: assigning to a
    // joinable std::thread calls std::terminate.
    void lance(int lignes)
    {
        fini_ = false;
        latencesUs_.clear();
        fil_ = std::thread([this, lignes] { envoie(lignes); });
    }

    bool fini() const { return fini_; }

    void attends()
    {
        if (fil_.joinable()) fil_.join();
    }

    const std::vector<double>& latencesUs() const { return latencesUs_; }
    double dureeS() const { return dureeS_; }
    double tempsFilS() const { return static_cast<double>(octets_) * 10.0 / 9600.0; }

private:
    // Each byte waits for its own slot, 10/9600 s (about 1.04 ms) after the last one. For example,
    // k = 0 gives "  800.0   0.5000", 16 characters plus its NUL, so 17 bytes. After the ACK, the
    // next slot is moved to now, so the time spent waiting for it is not made up with a burst.
    void envoie(int lignes)
    {
        using horloge = std::chrono::steady_clock;
        const auto periode = std::chrono::nanoseconds(1'000'000'000LL * 10 / 9600);
        const auto debut = horloge::now();
        auto prochain = debut;
        octets_ = 0;
        for (int k = 0; k < lignes; ++k) {
            char texte[64];
            const int n = std::snprintf(texte, sizeof texte, "  %5.1f   %6.4f", 800.0 - k, 0.5);
            for (int i = 0; i <= n; ++i) { // the NUL at texte[n] too
                std::this_thread::sleep_until(prochain);
                if (::write(maitre_, texte + i, 1) != 1) break;
                prochain += periode;
                ++octets_;
            }
            const auto nul = horloge::now();
            // A missing or wrong ACK ends the scan early, leaving fewer latencies than lines.
            if (!attendsACK()) break;
            latencesUs_.push_back(
                std::chrono::duration<double, std::micro>(horloge::now() - nul).count());
            prochain = std::max(prochain, horloge::now());
        }
        dureeS_ = std::chrono::duration<double>(horloge::now() - debut).count();
        // Set last, after dureeS_, and atomic, so the event loop's timer can read it from the
        // other thread.
        fini_ = true;
    }

    bool attendsACK() const
    {
        // Waits at most one second. A timeout, or any byte other than ACK, counts as no
        // acknowledgement.
        pollfd p{maitre_, POLLIN, 0};
        if (::poll(&p, 1, 1000) != 1) return false;
        char c = 0;
        return ::read(maitre_, &c, 1) == 1 && c == octetACK;
    }

    int maitre_ = -1;
    QString esclave_;
    std::thread fil_;
    std::atomic<bool> fini_{false};
    std::vector<double> latencesUs_;
    double dureeS_ = 0;
    qsizetype octets_ = 0;
};

void BM_AllerRetourNulAck(benchmark::State& state)
{
    TInstrumentBrut instrument;
    QTemporaryDir dossier;
    QFile ini(dossier.filePath(QStringLiteral("lumko.ini")));
    if (!instrument.ouvre() || !ini.open(QIODevice::WriteOnly)) {
        state.SkipWithError("pty indisponible");
        return;
    }
    ini.write("[Ports]\nCOM7=" + instrument.esclave().toLocal8Bit() + "\n");
    ini.close();
    Tgraphe graphe;
    TPuitsGraphe puits(graphe);
    THoteMuet hote;
    TMesureSpectre spectre(hote, puits, ini.fileName(), dossier.filePath(QStringLiteral("journaux")));
    TLiaison& liaison = spectre.liaison();
    liaison.VoieSerie.setDossierDiagnostic(dossier.path());
    liaison.VoieSerie.setComNumber(7);
    liaison.ConnectBtnClick(true);
    std::vector<double> latences;
    double duree = 0;
    double filaire = 0;
    for (auto _ : state) {
        // No scan command is sent on this pty, so the measure is put by hand in the running-scan
        // state from its first point.
        spectre.iCourant = 0;
        spectre.etatSpectre = TEtatSpectre::esSpectreEnCours;
        instrument.lance(301);
        // An idle event loop, as in the program between two clicks.
        QEventLoop boucle;
        // Checks every 10 ms whether the thread has finished; between checks the loop only serves
        // the port.
        QTimer guet;
        guet.callOnTimeout([&] {
            if (instrument.fini()) boucle.quit();
        });
        guet.start(10);
        boucle.exec();
        instrument.attends();
        latences.insert(latences.end(), instrument.latencesUs().begin(), instrument.latencesUs().end());
        duree += instrument.dureeS();
        filaire += instrument.tempsFilS();
        state.SetIterationTime(instrument.dureeS());
    }
    state.counters["lignes"] = static_cast<double>(latences.size());
    state.counters["nul_ack_median_us"] = quantile(latences, 0.5);
    state.counters["nul_ack_p99_us"] = quantile(latences, 0.99);
    state.counters["nul_ack_max_us"] = quantile(latences, 1.0);
    state.counters["rapport"] = filaire > 0 ? duree / filaire : 0;
    state.counters["part_programme"] = filaire > 0 ? somme(latences) * 1e-6 / filaire : 0;
}

BENCHMARK(BM_AllerRetourNulAck)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set only when none has been chosen, so the benchmark runs without
    // a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
