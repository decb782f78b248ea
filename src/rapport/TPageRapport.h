#pragma once

#include "rapport/ContenuRapport.h"

#include <QByteArray>
#include <QDateTime>
#include <QPageLayout>
#include <QRectF>
#include <QString>

class QPainter;
class QPrinter;
class QTextDocument;
class Tgraphe;

// One A4 page, portrait, for a lab notebook: the title, the names, the date
// and the instrument's settings above the graph as the window shows it
// (zoom, legend, derivatives, the peaks' labels when they are marked), then
// the table of peaks, the curves by their names and the results. The graph
// is drawn by its own engine, as on screen but at the page's resolution; the
// texts by Qt's text document. When they would not leave the graph a third
// of the page, the texts are drawn smaller: the report never runs onto a
// second page. The window's graph is left as it was, its screen layout
// included, so a scan or a run goes on drawing its points.
class TPageRapport {
public:
    TPageRapport(Tgraphe& graphe, const TNomsRapport& noms, const QDateTime& date, TContenuRapport contenu);

    // A4, portrait, with room to glue the page into a notebook.
    static QPageLayout miseEnPage();

    // Empty when the page went to the printer, otherwise why not, in French.
    // The printer is used as the user set it up, turned to portrait.
    QString imprime(QPrinter& imprimante);
    // Writes the page whole or not at all: the file is written beside its
    // place and put there once complete, so a failure (a full disk too)
    // leaves no half file and keeps any previous one. Empty on success,
    // otherwise the reason.
    QString enregistrePdf(const QString& chemin);
    // The page on a painter open on a paged device, inside its printable area.
    void dessine(QPainter& peintre, bool monochrome);

    QString titre() const { return titre_; }

private:
    struct TDisposition {
        QRectF haut;
        QRectF graphe;
        QRectF bas;
        double echelleTexte = 1;
    };
    TDisposition dispose(QTextDocument& haut, QTextDocument& bas, const QRectF& page, double mm) const;
    void prepare(QTextDocument& document, const QString& html, QPainter& peintre) const;
    static void dessineTexte(QPainter& peintre, QTextDocument& document, const QRectF& zone, double echelle);
    void dessineGraphe(QPainter& peintre, const QRectF& zone, bool monochrome);
    bool dessinePdf(QByteArray& octets);

    Tgraphe& graphe_;
    TContenuRapport contenu_;
    QString titre_;
    QString htmlHaut_;
    QString htmlBas_;
};
