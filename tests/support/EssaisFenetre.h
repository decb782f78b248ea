#pragma once

#include "SortieEssais.h"

#include "graph/TServicesImpression.h"
#include "sim/TConfigInstrument.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What the window fixtures share: the instrument they run against, and a
// printer that writes a PDF under the test output.

// No pacing, operations shortened: a scan in a few milliseconds.
inline TConfigInstrument configInstrumentRapide()
{
    TConfigInstrument cfg;
    cfg.rapide = true;
    cfg.facteurTemps = 0.001;
    return cfg;
}

// The fast instrument with one fault of its own.
inline TConfigInstrument configInstrumentAvec(const std::function<void(TConfigInstrument&)>& faute)
{
    TConfigInstrument cfg = configInstrumentRapide();
    faute(cfg);
    return cfg;
}

// Prints to `chemin` (a fresh file each time, so that only a test that
// prints touches it) without asking; what would have been said goes to
// `erreurs`.
inline TServicesImpression impressionPdfEssai(const QString& chemin, QStringList& erreurs)
{
    TServicesImpression s;
    s.confirme = [] { return true; };
    s.imprimante = [chemin] {
        QFile::remove(chemin);
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(chemin);
        p->setPageSize(QPageSize(QPageSize::A4));
        return p;
    };
    s.signale = [&erreurs](const QString& t) { erreurs << t; };
    return s;
}
