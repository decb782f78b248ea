#pragma once

#include "GrapheEssai.h"
#include "FichiersEssai.h"
#include "SortieEssais.h"
#include "TextePdf.h"

#include "graph/TPicsGraphe.h"
#include "rapport/TActionsRapport.h"
#include "rapport/TPageRapport.h"

#include <QMenu>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

// A graph as a window holds it and the report's road with its boxes
// replaced: the dialog answers demande_ (none: cancelled), the print dialog
// gives a PDF printer on imprimePdf_ (none: cancelled), the save dialog
// answers chemin_ (empty: cancelled), and what they were offered is kept;
// with boitesReelles_ the print and save dialogs are the real ones.
class RapportEssai : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dossier_.isValid()); }

    // A dye's spectrum, bands at 435 and 520 nm, 350 to 700 nm every 2 nm,
    // and a kept copy at half strength named as a file would name it; drawn
    // once on a 540 x 499 screen.
    void prepareSpectre()
    {
        configureSpectre(g_);
        g_.SetMonde(350, 0, 700, 1.5);
        for (std::size_t k = 0; k < 176; ++k) {
            const double x = 350 + 2.0 * static_cast<double>(k);
            g_.mondeX->valeur[k] = x;
            g_.mondeAbs->valeur[k] = 0.05 + 0.55 * bande(x, 435, 22) + 1.25 * bande(x, 520, 30);
            g_.MondeTrans->valeur[k] = std::pow(10.0, -g_.mondeAbs->valeur[k]);
        }
        g_.nbrePoints = 176;
        Tdonnees copie{g_.mondeX->valeur, g_.mondeAbs->valeur, g_.MondeTrans->valeur, 176, QStringLiteral("Colorant E131")};
        for (double& a : copie.A) a /= 2;
        g_.listeDonnees.push_back(copie);
        dessineEcran(g_, ecran_);
    }

    // A run of 120 s, a reading every second, and its fit drawn dashed.
    void prepareCinetique()
    {
        configureCinetique(g_, 120);
        for (std::size_t k = 0; k < 120; ++k) {
            g_.mondeX->valeur[k] = static_cast<double>(k);
            g_.mondeAbs->valeur[k] = 0.1 + 1.2 * std::exp(-static_cast<double>(k) / 40);
        }
        g_.nbrePoints = 120;
        Tdonnees ajustement{g_.mondeX->valeur, g_.mondeAbs->valeur, {}, 120, QStringLiteral("Ajustement")};
        ajustement.pointille = true;
        g_.listeDonnees.push_back(ajustement);
        dessineEcran(g_, ecran_);
    }

    static double bande(double x, double centre, double largeur)
    {
        const double u = (x - centre) / largeur;
        return std::exp(-0.5 * u * u);
    }

    TActionsRapport& actions()
    {
        if (actions_) return *actions_;
        actions_ = std::make_unique<TActionsRapport>(g_, fenetre_, menu_, TCheminsIni(ini_),
                                                     TLiensRapport{[this] { return contenu_; },
                                                                   [this] { return occupe_ && occupe_(); },
                                                                   [this](const QString& t) { messages_ << t; }});
        TActionsRapport& a = *actions_;
        a.dialogue = [this](QWidget*, const TDemandeRapport& depart) {
            departs_.push_back(depart);
            return demande_;
        };
        if (boitesReelles_) return boitesCommunes(a);
        a.imprimante = [this](QWidget*) -> std::unique_ptr<QPrinter> {
            ++imprimantes_;
            if (imprimePdf_.isEmpty()) return nullptr;
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(imprimePdf_);
            p->setPageLayout(TPageRapport::miseEnPage());
            p->setPageOrientation(QPageLayout::Landscape); // the report turns it to portrait
            return p;
        };
        a.fichierPdf = [this](QWidget*, const QString& proposition) {
            propositions_ << proposition;
            return chemin_;
        };
        return boitesCommunes(a);
    }

    TActionsRapport& boitesCommunes(TActionsRapport& a)
    {
        a.boiteErreur = [this](QWidget*, const QString& t) { erreurs_ << t; };
        a.maintenant = [] { return QDateTime(QDate(2025, 6, 12), QTime(14, 32, 10)); };
        return a;
    }

    static TDemandeRapport demandePdf(const QString& titre = QStringLiteral("Dosage du bleu"))
    {
        return {{titre, QStringLiteral("Marie Curie"), QStringLiteral("E131 dilué"),
                 QStringLiteral("cuve de 1 cm, 20 °C")},
                TDestinationRapport::pdf};
    }

    QTemporaryDir dossier_;
    QString ini_ = dossier_.filePath(QStringLiteral("lumko.ini"));
    Tgraphe g_;
    TSurfaceEnregistreuse ecran_{TRectangle{0, 0, 540, 499}};
    TPicsGraphe pics_{g_};
    TContenuRapport contenu_;
    QWidget fenetre_;
    QMenu menu_;
    std::unique_ptr<TActionsRapport> actions_;

    // The system's print dialog and the save dialog themselves.
    bool boitesReelles_ = false;
    std::optional<TDemandeRapport> demande_;
    QString imprimePdf_;
    QString chemin_;
    std::function<bool()> occupe_;
    std::vector<TDemandeRapport> departs_;
    QStringList propositions_;
    QStringList erreurs_;
    QStringList messages_;
    int imprimantes_ = 0;
};
