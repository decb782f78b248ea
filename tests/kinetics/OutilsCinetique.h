#pragma once

#include "Attente.h"
#include "EssaisFenetre.h"

#include <gtest/gtest.h>

#include "kinetics/TBandeauCinetique.h"
#include "kinetics/TBarreCinetique.h"
#include "kinetics/TCinetiqueForm.h"
#include "kinetics/TFleches.h"
#include "kinetics/TMinuterie.h"
#include "widgets/TActionsImage.h"
#include "widgets/TSpinEdit.h"

#include <QLabel>

#include <atomic>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <string>

// A reading clock that ticks only when the test says so. It remembers what
// the window asked of it.
class TMinuterieManuelle : public TMinuterie {
public:
    void declenche() { Q_EMIT tic(); }
    int lancements = 0;

protected:
    void lance(int) override { ++lancements; }
    void arrete() override {}
};

// The kinetics window on the simulated instrument, with what a test needs
// to drive it, over either socle: the link alone (CinetiqueFixture) or the
// main window of FenetreFixture (CinetiqueFenetreFixture). Its clocks are the
// test's (monotonic milliseconds and time of day), its reading clock ticks by
// hand, and its boxes (error, "Sauvegarde", marker text) and the export are
// recorders, so that a 240 s run takes a few hundred milliseconds.
template <class Socle>
class TOutilsCinetique : public Socle {
protected:
    // Creates the window the first time, shows it and fits it out.
    virtual TCinetiqueForm& ouvreCinetique() = 0;
    virtual TCinetiqueForm& cin() = 0;
    // Everything goes, as at the program's end; the next ouvreCinetique
    // starts afresh from the settings.
    virtual void recommence() = 0;
    // What the status line of the window that owns the link shows.
    virtual QString statutPrincipal() = 0;

    void equipe(TCinetiqueForm& c)
    {
        if (!horlogesReelles_) {
            auto minuterie = std::make_unique<TMinuterieManuelle>();
            minuterie_ = minuterie.get();
            c.setMinuterie(std::move(minuterie));
            c.horlogeMs = [this] { return ms_; };
            c.heureDuJour = [this] { return heure_; };
        }
        c.boiteErreur = [this](const QString& t) { this->erreurs_ << t; };
        c.questionSauvegarde = [this] {
            ++questions_;
            return reponseQuestion_;
        };
        c.saisieRepere = [this] {
            if (pendantSaisie_) pendantSaisie_();
            if (textesReperes_.empty()) return QString();
            const QString t = textesReperes_.front();
            textesReperes_.pop_front();
            return t;
        };
        c.exporte = [this] {
            ++exports_;
            return exportReussi_;
        };
        c.servicesImpression = this->impressionPdf(QStringLiteral("cinetique-impression.pdf"));
    }

    TBandeauCinetique& bandeau() { return cin().bandeau(); }
    TBarreCinetique& barreCin() { return cin().barre(); }

    // Connected, wavelength set and blank taken: "Lancer" is enabled.
    void prepare()
    {
        this->connecte();
        bandeau().LambdaBtn->click();
        barreCin().ZeroBtn->click();
        ASSERT_TRUE(barreCin().StartBtn->isEnabled()) << cin().statut().toStdString();
    }

    void attendRepos()
    {
        ASSERT_TRUE(attendQue([this] { return !this->liaison().enCommande(); })) << cin().statut().toStdString();
    }

    // "Lancer", and its first reading in.
    void lance()
    {
        barreCin().StartBtn->click();
        attendRepos();
    }

    // The clock moves on by one time step, the reading clock ticks, and the
    // reading comes in.
    void tic(int ms = -1)
    {
        ms_ += ms >= 0 ? ms : cin().DeltatMesure() * 1000;
        secondesColorant_ = static_cast<double>(ms_) / 1000;
        minuterie_->declenche();
        attendRepos();
    }

    // Ticks until the run ends by itself (or the guard count).
    int jusquALaFin(int garde = 3000)
    {
        int tics = 0;
        while (cin().acqEnCours() && tics < garde) {
            tic();
            ++tics;
        }
        return tics;
    }

    // Before the window opens: the simulated dye fades with this half-life
    // on the test's clock, which is the run's, so that each reading has the
    // absorbance of the time it is stamped with. The instrument's thread
    // reads that time, hence a copy of its own.
    void colorantSurLHorloge(double demiVie)
    {
        TConfigInstrument cfg = configInstrumentRapide();
        cfg.demiVie = demiVie;
        cfg.horlogeColorant = [this] { return secondesColorant_.load(); };
        this->sim_.setConfig(cfg);
    }

    int nbrePoints() { return cin().Graphe().nbrePoints; }
    double temps(int k) { return cin().Graphe().mondeX->valeur[static_cast<std::size_t>(k)]; }
    double absorbance(int k) { return cin().Graphe().mondeAbs->valeur[static_cast<std::size_t>(k)]; }

    int commandesD() const
    {
        int n = 0;
        for (const std::string& c : this->sim_.commandes()) n += c == "d" ? 1 : 0;
        return n;
    }

    // Set before the window opens: it keeps its own reading clock and clocks
    // (minuterie_ stays null).
    bool horlogesReelles_ = false;
    TMinuterieManuelle* minuterie_ = nullptr;
    qint64 ms_ = 1'000'000;
    std::atomic<double> secondesColorant_{static_cast<double>(ms_) / 1000};
    double heure_ = 0.5;
    int questions_ = 0;
    TCinetiqueForm::TReponseSauvegarde reponseQuestion_ = TCinetiqueForm::TReponseSauvegarde::eNon;
    int exports_ = 0;
    bool exportReussi_ = true;
    std::deque<QString> textesReperes_;
    std::function<void()> pendantSaisie_;
};

