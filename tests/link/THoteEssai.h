#pragma once

#include "mesure/TAccesMesure.h"
#include "mesure/TMesureSpectre.h"
#include "link/THoteLiaison.h"
#include "link/TLiaison.h"
#include "link/TNomsPorts.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// What the kinetics window hears of the link, through the access it is
// given, recorded: how each command ended, every reading, every refresh.
// Through it the link keeps each outcome on the status line after its
// refresh, as it does once the kinetics window exists.
class TCinetiqueEssai {
public:
    explicit TCinetiqueEssai(TMesureSpectre& mesure) : acces(mesure)
    {
        QObject::connect(&acces, &TAccesInstrument::commandeTerminee,
                         [this](TCommande g, TIssueCommande i) { terminees.emplace_back(g, i); });
        QObject::connect(&acces, &TAccesInstrument::absorbanceLue,
                         [this](double a) { absorbances.push_back(a); });
        QObject::connect(&acces, &TAccesInstrument::etatRafraichi, [this](bool) { ++etatsBoutons; });
    }

    TAccesMesure acces;
    std::vector<std::pair<TCommande, TIssueCommande>> terminees;
    std::vector<double> absorbances;
    int etatsBoutons = 0;
};

// The main window as the link sees it: a status line that keeps its history,
// counted refreshes, the absorbance field, the port list, heard from the
// link's signals once ecoute is called; a scripted answer to the "Select
// Port" dialog and the error boxes, asked of it as the link's host.
class THoteEssai : public THoteLiaison {
public:
    // Without a receiver object the connections are direct, as the window's.
    void ecoute(TLiaison& liaison)
    {
        QObject::connect(&liaison, &TLiaison::messageAffiche, [this](const QString& texte) {
            statut = texte;
            messages << texte;
        });
        QObject::connect(&liaison, &TLiaison::boutonsARafraichir, [this] {
            ++rafraichissements;
            // The window's refresh starts by clearing the status line.
            statut.clear();
        });
        QObject::connect(&liaison, &TLiaison::stopActive, [this] { ++stopActive; });
        QObject::connect(&liaison, &TLiaison::absorbanceAffichee,
                         [this](const QString& texte) { absEdit = texte; });
        QObject::connect(&liaison, &TLiaison::listePortsChangee, [this](const QStringList& e, int s) {
            entrees = e;
            selection = s;
        });
    }

    int choisitPort(const QStringList& e) override
    {
        entreesDialogue = e;
        return choixDialogue;
    }
    void afficheErreur(const QString& texte) override { erreurs << texte; }

    // The COM numbers of a list's entries ("COM9 — ..." gives 9), in order.
    static std::vector<int> numeros(const QStringList& textes)
    {
        std::vector<int> n;
        for (const QString& t : textes) n.push_back(TNomsPorts::numeroDe(t));
        return n;
    }

    QString statut;
    QStringList messages;
    int rafraichissements = 0;
    int stopActive = 0;
    QString absEdit = QStringLiteral("<vide>");
    QStringList entrees;
    int selection = -2;
    QStringList entreesDialogue;
    int choixDialogue = -1;
    QStringList erreurs;
    std::unique_ptr<TCinetiqueEssai> fenetreCinetique;
};
