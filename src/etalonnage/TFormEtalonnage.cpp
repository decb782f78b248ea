/*
 * Calibration window that keeps one series, serie_, and shows it as settings, a table of
 * standards, a table of unknowns, a graph and a result line. Edits go one way into the series:
 * reglagesVersSerie, celluleModifiee and the button handlers change serie_ and end with
 * serie_.modifie(). Its change signal runs serieVersVue, which rebuilds every widget from the
 * series. While that runs, remplissage_ makes the widgets' own signals do nothing. Instrument
 * readings and kept curves arrive through the mesure and absorbancesConservees callbacks, and
 * warnings, file choices and the printer come through the signale, choisitFichier… and imprimante
 * members, which the constructor sets to Qt dialogs.
 */
#include "etalonnage/TFormEtalonnage.h"

#include "common/ArrondiErreur.h"
#include "common/Conversions.h"
#include "graph/ImagesGraphe.h"
#include "import/FichierOrdinaire.h"
#include "graph/TVueGraphe.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QBuffer>
#include <QDateTime>
#include <QSaveFile>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Used by both the open and the save dialogs, so only .csv files are offered.
const QString filtre = QStringLiteral("Étalonnages (*.csv)");
// A calibration holds a few dozen rows; a megabyte is far beyond any.
constexpr qint64 tailleFichierMax = 1024 * 1024;
// Shown when mesure returns false, meaning no reading was started.
const QString texteInstrumentOccupe =
    QStringLiteral("L'instrument n'est pas libre : connecter, ou attendre la fin de la mesure en cours.");

// The accessible name is the visible text, so a screen reader announces the same words; the
// tooltip carries the longer help.
QPushButton* bouton(const QString& texte, const QString& aide, QWidget* parent)
{
    auto* b = new QPushButton(texte, parent);
    b->setAccessibleName(texte);
    b->setToolTip(aide);
    return b;
}

// Every column but the last fits its contents and the last takes the remaining width. Rows are
// selected whole, one at a time, so currentRow names the row a button acts on. Tab key navigation
// is off, so Tab leaves the table instead of walking its cells.
QTableWidget* table(const QString& nom, const QStringList& titres, QWidget* parent)
{
    auto* t = new QTableWidget(0, static_cast<int>(titres.size()), parent);
    t->setAccessibleName(nom);
    t->setHorizontalHeaderLabels(titres);
    t->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c + 1 < titres.size(); ++c)
        t->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    t->verticalHeader()->setVisible(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setTabKeyNavigation(false);
    return t;
}

// Cells built with modifiable false lose the editable flag. In the standards table only columns 0
// and 1 can therefore raise cellChanged from the user, and in the unknowns table only columns 0
// and 1.
QTableWidgetItem* cellule(const QString& texte, bool modifiable)
{
    auto* c = new QTableWidgetItem(texte);
    if (!modifiable) c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    return c;
}

} // namespace

TFormEtalonnage::TFormEtalonnage(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Étalonnage"));
    setAccessibleName(windowTitle());
    // Each std::function member is a plain assignment here: the window behaves the same whatever
    // the function, as long as it keeps the same contract.
    signale = [this](const QString& texte) { QMessageBox::warning(this, windowTitle(), texte); };
    choisitFichierALire = [this] { return QFileDialog::getOpenFileName(this, QStringLiteral("Ouvrir un étalonnage"), {}, filtre); };
    choisitFichierAEcrire = [this] {
        QString nom = QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer l'étalonnage"), {}, filtre);
        // A suffix is added only when the chosen name holds no dot at all. For example, "serie"
        // becomes "serie.csv", while "serie.txt" is kept as typed.
        if (!nom.isEmpty() && !nom.contains(u'.', Qt::CaseInsensitive)) nom += QStringLiteral(".csv");
        return nom;
    };
    imprimante = [this]() -> std::unique_ptr<QPrinter> {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog boite(p.get(), this);
        // The printer is handed back only when the dialog is accepted; on cancel the caller gets
        // nullptr and ImprimeClick stops there.
        return boite.exec() == QDialog::Accepted ? std::move(p) : nullptr;
    };
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(construitReglages());
    auto* milieu = new QHBoxLayout;
    milieu->addWidget(construitEtalons(), 1);
    // The graph view is built after the tables, and serieVersVue checks for a null Graphe before
    // drawing on it.
    Graphe = new TVueGraphe(graphe_, this);
    Graphe->setAccessibleName(QStringLiteral("Graphe de l'étalonnage"));
    Graphe->setMinimumSize(260, 220);
    milieu->addWidget(Graphe, 1);
    colonne->addLayout(milieu, 1);
    Resultat = new QLabel(this);
    Resultat->setWordWrap(true);
    Resultat->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Resultat->setFocusPolicy(Qt::StrongFocus);
    Resultat->setAccessibleName(QStringLiteral("Résultat de l'étalonnage"));
    colonne->addWidget(Resultat);
    colonne->addWidget(construitInconnues(), 1);
    colonne->addWidget(construitBoutons());
    connect(&serie_, &TSerieEtalonnage::change, this, &TFormEtalonnage::serieVersVue);
    // Called only after the connection exists, so the change it announces already reaches
    // serieVersVue and fills every widget from the series at start.
    serie_.modifie();
    // At this point mesure and absorbancesConservees are whatever the class starts them as; the
    // measure and kept-curve buttons follow them only when actualise runs again.
    actualise();
}

// The view draws on the graph, a member: it goes before the graph does.
TFormEtalonnage::~TFormEtalonnage()
{
    delete Graphe;
    Graphe = nullptr;
}

QWidget* TFormEtalonnage::construitReglages()
{
    auto* groupe = new QGroupBox(QStringLiteral("Réglages"), this);
    groupe->setAccessibleName(groupe->title());
    auto* f = new QFormLayout(groupe);
    LambdaSE = new QSpinBox(groupe);
    // Each value is set before the connect calls below, so setting the starting values does not
    // write back into the series.
    LambdaSE->setRange(190, 1100);
    LambdaSE->setValue(serie_.lambda);
    UniteCB = new QComboBox(groupe);
    UniteCB->addItems(nomsUnites());
    UniteCB->setCurrentIndex(static_cast<int>(serie_.unite));
    CheminSE = new QDoubleSpinBox(groupe);
    CheminSE->setRange(0.01, 10);
    CheminSE->setValue(serie_.chemin);
    OrigineCB = new QCheckBox(QStringLiteral("Passer par l'origine"), groupe);
    OrigineCB->setAccessibleName(OrigineCB->text());
    LimiteSE = new QDoubleSpinBox(groupe);
    LimiteSE->setRange(0.1, 5);
    LimiteSE->setSingleStep(0.1);
    LimiteSE->setValue(serie_.limiteLineaire);
    // Label, accessible name and form row are made from one text, so they cannot drift apart.
    const std::pair<const char*, QWidget*> lignes[] = {{"Longueur d'onde (nm)", LambdaSE},
                                                       {"Unité", UniteCB},
                                                       {"Chemin optique (cm)", CheminSE},
                                                       {"Limite linéaire (A)", LimiteSE}};
    for (const auto& [texte, champ] : lignes) {
        const QString nom = QString::fromUtf8(texte);
        champ->setAccessibleName(nom);
        f->addRow(nom, champ);
    }
    f->addRow(OrigineCB);
    connect(LambdaSE, &QSpinBox::valueChanged, this, &TFormEtalonnage::reglagesVersSerie);
    connect(UniteCB, &QComboBox::currentIndexChanged, this, &TFormEtalonnage::reglagesVersSerie);
    connect(CheminSE, &QDoubleSpinBox::valueChanged, this, &TFormEtalonnage::reglagesVersSerie);
    connect(LimiteSE, &QDoubleSpinBox::valueChanged, this, &TFormEtalonnage::reglagesVersSerie);
    connect(OrigineCB, &QCheckBox::toggled, this, &TFormEtalonnage::reglagesVersSerie);
    return groupe;
}

QWidget* TFormEtalonnage::construitEtalons()
{
    auto* groupe = new QGroupBox(QStringLiteral("Étalons"), this);
    groupe->setAccessibleName(groupe->title());
    Etalons = table(QStringLiteral("Étalons"), {QStringLiteral("Concentration"), QStringLiteral("Absorbance"),
                                               QStringLiteral("Résidu"), QStringLiteral("Origine")}, groupe);
    MesureEtalonBtn = bouton(QStringLiteral("Mesurer l'étalon"),
                             QStringLiteral("Lire l'absorbance de l'étalon choisi dans le tableau, à la longueur d'onde"), groupe);
    auto* ajoute = bouton(QStringLiteral("Ajouter un étalon"), QStringLiteral("Une ligne de plus à remplir"), groupe);
    ConserveesBtn = bouton(QStringLiteral("Depuis les courbes conservées"),
                           QStringLiteral("Un étalon par courbe conservée, son absorbance lue à la longueur d'onde"), groupe);
    auto* supprime = bouton(QStringLiteral("Supprimer l'étalon"), QStringLiteral("Retirer l'étalon choisi"), groupe);
    auto* boutons = new QHBoxLayout;
    // The buttons appear in this list's order, left to right.
    for (QPushButton* b : {MesureEtalonBtn, ajoute, ConserveesBtn, supprime}) boutons->addWidget(b);
    auto* v = new QVBoxLayout(groupe);
    v->addWidget(Etalons);
    v->addLayout(boutons);
    connect(MesureEtalonBtn, &QPushButton::clicked, this, &TFormEtalonnage::MesureEtalonClick);
    connect(ajoute, &QPushButton::clicked, this, &TFormEtalonnage::AjouteEtalonClick);
    connect(ConserveesBtn, &QPushButton::clicked, this, &TFormEtalonnage::ConserveesClick);
    connect(supprime, &QPushButton::clicked, this, &TFormEtalonnage::SupprimeEtalonClick);
    // One slot serves both tables; the lambda tells it which table sent the change.
    connect(Etalons, &QTableWidget::cellChanged, this, [this](int r, int c) { celluleModifiee(Etalons, r, c); });
    return groupe;
}

QWidget* TFormEtalonnage::construitInconnues()
{
    auto* groupe = new QGroupBox(QStringLiteral("Inconnues"), this);
    groupe->setAccessibleName(groupe->title());
    Inconnues = table(QStringLiteral("Inconnues"), {QStringLiteral("Nom"), QStringLiteral("Absorbance"),
                                                   QStringLiteral("Concentration (IC 95 %)")}, groupe);
    MesureInconnueBtn = bouton(QStringLiteral("Mesurer une inconnue"),
                               QStringLiteral("Lire l'absorbance d'un échantillon à la longueur d'onde"), groupe);
    auto* ajoute = bouton(QStringLiteral("Ajouter une inconnue"), QStringLiteral("Une absorbance à taper"), groupe);
    auto* supprime = bouton(QStringLiteral("Supprimer l'inconnue"), QStringLiteral("Retirer l'inconnue choisie"), groupe);
    auto* boutons = new QHBoxLayout;
    for (QPushButton* b : {MesureInconnueBtn, ajoute, supprime}) boutons->addWidget(b);
    auto* v = new QVBoxLayout(groupe);
    v->addWidget(Inconnues);
    v->addLayout(boutons);
    connect(MesureInconnueBtn, &QPushButton::clicked, this, &TFormEtalonnage::MesureInconnueClick);
    connect(ajoute, &QPushButton::clicked, this, &TFormEtalonnage::AjouteInconnueClick);
    connect(supprime, &QPushButton::clicked, this, &TFormEtalonnage::SupprimeInconnueClick);
    connect(Inconnues, &QTableWidget::cellChanged, this, [this](int r, int c) { celluleModifiee(Inconnues, r, c); });
    return groupe;
}

QWidget* TFormEtalonnage::construitBoutons()
{
    auto* rangee = new QWidget(this);
    auto* h = new QHBoxLayout(rangee);
    h->setContentsMargins(0, 0, 0, 0);
    // Each entry pairs a label and tooltip with the member it triggers, and the loop below builds
    // and connects them the same way.
    const std::tuple<const char*, const char*, void (TFormEtalonnage::*)()> boutons[] = {
        {"Ouvrir…", "Reprendre un étalonnage enregistré", &TFormEtalonnage::OuvreClick},
        {"Enregistrer…", "Enregistrer l'étalonnage dans un fichier que les tableurs ouvrent", &TFormEtalonnage::EnregistreClick},
        {"Copier", "Mettre réglages, étalons, inconnues et droite dans le presse-papiers", &TFormEtalonnage::CopieClick},
        {"Imprimer…", "Imprimer l'étalonnage sur une page", &TFormEtalonnage::ImprimeClick}};
    for (const auto& [texte, aide, action] : boutons) {
        QPushButton* b = bouton(QString::fromUtf8(texte), QString::fromUtf8(aide), rangee);
        connect(b, &QPushButton::clicked, this, action);
        h->addWidget(b);
    }
    h->addStretch();
    QPushButton* fermer = bouton(QStringLiteral("Fermer"), QStringLiteral("Fermer la fenêtre ; l'étalonnage reste"), rangee);
    // The widget is a top-level window (Qt::Window), so close only hides it; serie_ lives on in
    // this object.
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
    h->addWidget(fermer);
    return rangee;
}

void TFormEtalonnage::actualise()
{
    // A button is enabled only when its callback is set; otherwise the click handlers would return
    // without doing anything.
    MesureEtalonBtn->setEnabled(static_cast<bool>(mesure));
    MesureInconnueBtn->setEnabled(static_cast<bool>(mesure));
    ConserveesBtn->setEnabled(static_cast<bool>(absorbancesConservees));
}

void TFormEtalonnage::reglagesVersSerie()
{
    // Skipped while serieVersVue sets these widgets. Without this guard, every refill would write
    // the series back into itself and call modifie again, and the refill would loop.
    if (remplissage_) return;
    serie_.lambda = LambdaSE->value();
    // currentIndex is -1 when the combo box has no current item; clamping turns that into the
    // first unit instead of an invalid enum value.
    serie_.unite = static_cast<TUnite>(std::max(0, UniteCB->currentIndex()));
    serie_.chemin = CheminSE->value();
    serie_.parOrigine = OrigineCB->isChecked();
    serie_.limiteLineaire = LimiteSE->value();
    serie_.modifie();
}

// The tables are refilled from the series at each change: the series is the
// one truth, the cells only show it.
void TFormEtalonnage::serieVersVue()
{
    // Setting widget values and table items raises valueChanged and cellChanged; the flag makes
    // reglagesVersSerie and celluleModifiee ignore them until the refill ends.
    remplissage_ = true;
    LambdaSE->setValue(serie_.lambda);
    UniteCB->setCurrentIndex(static_cast<int>(serie_.unite));
    CheminSE->setValue(serie_.chemin);
    OrigineCB->setChecked(serie_.parOrigine);
    LimiteSE->setValue(serie_.limiteLineaire);
    remplitEtalons();
    remplitInconnues();
    // Graphe is null once the destructor has deleted it, so a change that arrives then rebuilds
    // the tables but draws nothing.
    if (Graphe != nullptr) traceGraphe();
    Resultat->setText(serie_.texteDroite());
    Resultat->setAccessibleDescription(Resultat->text());
    remplissage_ = false;
}

void TFormEtalonnage::remplitEtalons()
{
    // The header is replaced on each refill so that the concentration column always names the
    // current unit.
    Etalons->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Concentration (%1)").arg(nomUnite(serie_.unite))));
    Etalons->setRowCount(static_cast<int>(serie_.etalons.size()));
    // The fit's residuals follow the standards that took part in it.
    const std::vector<double>& residus = serie_.etalonnage().droite.residus;
    // Residuals are handed out in order only to rows with both values finite. For example, with
    // rows (1, 0.10), (empty, 0.20), (2, 0.21), residus[0] goes to row 0, row 1 stays blank, and
    // residus[1] goes to row 2.
    std::size_t suivant = 0;
    for (int r = 0; r < Etalons->rowCount(); ++r) {
        const TEtalon& e = serie_.etalons[static_cast<std::size_t>(r)];
        const bool ajuste = std::isfinite(e.concentration) && std::isfinite(e.absorbance) && suivant < residus.size();
        Etalons->setItem(r, 0, cellule(nombreSaisi(e.concentration), true));
        Etalons->setItem(r, 1, cellule(nombreSaisi(e.absorbance), true));
        Etalons->setItem(r, 2, cellule(ajuste ? nombreFixe(residus[suivant++], 4) : QString(), false));
        Etalons->setItem(r, 3, cellule(e.origine, false));
    }
}

void TFormEtalonnage::remplitInconnues()
{
    const QString unite = nomUnite(serie_.unite);
    Inconnues->setRowCount(static_cast<int>(serie_.inconnues.size()));
    for (int r = 0; r < Inconnues->rowCount(); ++r) {
        const auto i = static_cast<std::size_t>(r);
        const TInconnue& inc = serie_.inconnues[i];
        const TConcentration c = serie_.concentration(inc);
        // The cell stays empty when the concentration could not be computed. The "(!)" mark flags
        // an absorbance outside the standards' range or above the linear limit, and the tooltip
        // gives the full text.
        QString texte = c.reussie ? QStringLiteral("%1 %2").arg(valeurEtErreur(c.valeur, c.demiIntervalle), unite) : QString();
        if (c.horsEtalons || c.horsLinearite) texte += QStringLiteral(" (!)");
        Inconnues->setItem(r, 0, cellule(inc.nom, true));
        Inconnues->setItem(r, 1, cellule(nombreSaisi(inc.absorbance), true));
        QTableWidgetItem* resultat = cellule(texte, false);
        // The whole sentence, warnings included, for the pointer and the reader.
        resultat->setToolTip(serie_.texteInconnue(i));
        resultat->setData(Qt::AccessibleTextRole, serie_.texteInconnue(i));
        Inconnues->setItem(r, 2, resultat);
    }
}

// The standards as marks and the line across their range, from zero.
void TFormEtalonnage::traceGraphe()
{
    // Only standards with a finite concentration and absorbance are plotted, and at most
    // tailleVecteur of them; later ones are dropped silently.
    Tdonnees etalons;
    etalons.nom = QStringLiteral("Étalons");
    etalons.points = true;
    // Both maxima start at 0, so negative values never widen the axes. With no positive value,
    // each axis runs from 0 to 1.
    double cMax = 0;
    double aMax = 0;
    for (const TEtalon& e : serie_.etalons) {
        if (!std::isfinite(e.concentration) || !std::isfinite(e.absorbance) || etalons.nombre >= tailleVecteur) continue;
        const auto k = static_cast<std::size_t>(etalons.nombre++);
        etalons.X[k] = e.concentration;
        etalons.A[k] = e.absorbance;
        cMax = std::max(cMax, e.concentration);
        aMax = std::max(aMax, e.absorbance);
    }
    graphe_.listeDonnees.clear();
    graphe_.listeDonnees.push_back(etalons);
    const TAjustement& d = serie_.etalonnage().droite;
    if (d.reussi) {
        Tdonnees droite;
        droite.nom = QStringLiteral("Droite");
        droite.nombre = 2;
        // parametres[0] is used as the slope and parametres[1] as the intercept, which is forced
        // to zero through the origin. For example, slope 0.5, intercept 0.02 and cMax 2 give a
        // line from (0, 0.02) to (2, 1.02).
        const double b = serie_.parOrigine ? 0 : d.parametres[1];
        droite.X[0] = 0;
        droite.A[0] = b;
        droite.X[1] = cMax;
        droite.A[1] = d.parametres[0] * cMax + b;
        graphe_.listeDonnees.push_back(droite);
    }
    graphe_.mondeX->nom = QStringLiteral("c");
    graphe_.mondeX->unite = nomUnite(serie_.unite);
    graphe_.mondeAbs->nom = QStringLiteral("A");
    // The vertical axis is pointed at the absorbance world before SetMonde sets the bounds, 10 %
    // above the largest values.
    graphe_.mondeY = graphe_.mondeAbs.get();
    graphe_.SetMonde(0, 0, cMax > 0 ? cMax * 1.1 : 1, aMax > 0 ? aMax * 1.1 : 1);
    Graphe->redessine();
}

void TFormEtalonnage::celluleModifiee(QTableWidget* t, int r, int c)
{
    if (remplissage_) return;
    // Only user edits reach this point, so the item exists and c is 0 or 1, because the other
    // columns are read-only.
    const QString texte = t->item(r, c)->text().trimmed();
    const auto rangee = static_cast<std::size_t>(r);
    // An unknown's name is stored as typed (trimmed); it is never parsed as a number.
    if (t == Inconnues && c == 0) {
        serie_.inconnues[rangee].nom = texte;
        serie_.modifie();
        return;
    }
    // An emptied cell becomes NaN, which clears the value rather than rejecting it.
    const std::optional<double> v = texte.isEmpty() ? std::optional<double>(TAjustement::nan) : texteVersReelLu(texte);
    // Text that is not a number, or is infinite, is refused. serieVersVue then puts the series'
    // previous value back into the cell.
    if (!v || std::isinf(*v)) {
        signale(QStringLiteral("« %1 » n'est pas un nombre.").arg(texte));
        serieVersVue();
        return;
    }
    // Column 0 is the concentration and column 1 the absorbance; for the unknowns only the
    // absorbance column arrives here.
    if (t == Etalons) (c == 0 ? serie_.etalons[rangee].concentration : serie_.etalons[rangee].absorbance) = *v;
    else serie_.inconnues[rangee].absorbance = *v;
    serie_.modifie();
}

// The reading comes back later: the windows stay alive while the instrument
// works, and the standard is found again by its row, unless it has gone.
void TFormEtalonnage::MesureEtalonClick()
{
    const int r = Etalons->currentRow();
    if (r < 0) {
        signale(QStringLiteral("Choisir d'abord dans le tableau l'étalon à mesurer."));
        return;
    }
    if (!mesure) return;
    const std::size_t rangee = static_cast<std::size_t>(r);
    // The reading arrives later, so the row index is checked against the standards count taken
    // now. If standards were added or removed in the meantime, the reading is dropped rather than
    // written into a row that may no longer match.
    const std::size_t avant = serie_.etalons.size();
    const bool lancee = mesure(serie_.lambda, [this, rangee, avant](std::optional<double> a) {
        // An empty optional means no absorbance came back; nothing changes.
        if (!a || serie_.etalons.size() != avant) return;
        TEtalon& e = serie_.etalons[rangee];
        e.absorbance = *a;
        e.origine = QStringLiteral("mesure");
        serie_.modifie();
    });
    if (!lancee) signale(texteInstrumentOccupe);
}

void TFormEtalonnage::MesureInconnueClick()
{
    if (!mesure) return;
    const bool lancee = mesure(serie_.lambda, [this](std::optional<double> a) {
        // The name is numbered from the count when the reading arrives, not when the button was
        // clicked.
        if (a) serie_.ajouteInconnue({QStringLiteral("Inconnue %1").arg(serie_.inconnues.size() + 1), *a});
    });
    if (!lancee) signale(texteInstrumentOccupe);
}

void TFormEtalonnage::ConserveesClick()
{
    if (!absorbancesConservees) return;
    const auto valeurs = absorbancesConservees(serie_.lambda);
    if (valeurs.empty()) {
        signale(QStringLiteral("Aucune courbe conservée n'atteint %1 nm.").arg(serie_.lambda));
        return;
    }
    // Each kept curve becomes a standard with no concentration yet and its own name as origin, so
    // it stays out of the fit until a concentration is typed.
    for (const auto& [nom, a] : valeurs) serie_.etalons.push_back({TAjustement::nan, a, nom});
    serie_.modifie();
    // The concentrations are the user's to type, from the first one added.
    Etalons->setCurrentCell(static_cast<int>(serie_.etalons.size() - valeurs.size()), 0);
}

void TFormEtalonnage::AjouteEtalonClick()
{
    serie_.ajouteEtalon({TAjustement::nan, TAjustement::nan, QStringLiteral("saisie")});
    // The last row is the new one only once the series change has refilled the table; the cursor
    // goes to its concentration.
    Etalons->setCurrentCell(Etalons->rowCount() - 1, 0);
    Etalons->setFocus();
}

void TFormEtalonnage::AjouteInconnueClick()
{
    serie_.ajouteInconnue({QStringLiteral("Inconnue %1").arg(serie_.inconnues.size() + 1), TAjustement::nan});
    // For an unknown the cursor goes to the absorbance column, since a name is already given.
    Inconnues->setCurrentCell(Inconnues->rowCount() - 1, 1);
    Inconnues->setFocus();
}

void TFormEtalonnage::SupprimeEtalonClick()
{
    const int r = Etalons->currentRow();
    // currentRow is -1 when no row is chosen; nothing is removed then.
    if (r < 0) return;
    serie_.etalons.erase(serie_.etalons.begin() + r);
    serie_.modifie();
}

void TFormEtalonnage::SupprimeInconnueClick()
{
    const int r = Inconnues->currentRow();
    if (r < 0) return;
    serie_.inconnues.erase(serie_.inconnues.begin() + r);
    serie_.modifie();
}

// Read as a reference file is: what is not a regular file (a named pipe
// would hold the window) is refused before it is opened, and a file too big
// for a calibration is refused whole rather than read in part.
void TFormEtalonnage::OuvreClick()
{
    const QString nom = choisitFichierALire();
    if (nom.isEmpty()) return;
    const TContenuFichier contenu = lisFichierOrdinaire(nom, tailleFichierMax);
    QString raison = contenu.raison;
    // Either size over the limit refuses the file. The limit is shown in whole megabytes, here 1.
    if (raison.isEmpty() && (contenu.taille > tailleFichierMax || contenu.octets.size() > tailleFichierMax))
        raison = QStringLiteral("il est trop grand pour un étalonnage (plus de %1 Mo)").arg(tailleFichierMax / (1024 * 1024));
    // serie_.lis returns an empty text on success and otherwise the reason, which is then shown to
    // the user like a read error.
    if (raison.isEmpty()) raison = serie_.lis(QString::fromUtf8(contenu.octets));
    if (!raison.isEmpty()) signale(QStringLiteral("Le fichier %1 n'a pas été ouvert : %2.").arg(nom, raison));
}

void TFormEtalonnage::EnregistreClick()
{
    const QString nom = choisitFichierAEcrire();
    if (nom.isEmpty()) return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any earlier file as it was.
    QSaveFile f(nom);
    // With its byte-order mark, a spreadsheet reads the file as UTF-8.
    const QByteArray octets = "\xEF\xBB\xBF" + serie_.versCsv().toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size() || !f.commit())
        signale(QStringLiteral("L'étalonnage n'a pas été enregistré dans %1 : %2.").arg(nom, f.errorString()));
}

// The clipboard gets the series' own text table, not the cells of the window.
void TFormEtalonnage::CopieClick()
{
    QGuiApplication::clipboard()->setText(serie_.tableau());
}

namespace {

// Every user or locale text put into the page goes through here, so a name containing "<" or "&"
// prints as typed.
QString echappe(const QString& t)
{
    return t.toHtmlEscaped();
}

} // namespace

QString TFormEtalonnage::pageHtml() const
{
    const QLocale l;
    // The date and time are printed in the system locale's long format at the moment of printing.
    QString h = QStringLiteral("<h2>Étalonnage à %1 nm</h2><p>%2 ; unité : %3 ; chemin optique : %4 cm%5</p>")
                    .arg(serie_.lambda)
                    .arg(echappe(l.toString(QDateTime::currentDateTime(), QLocale::LongFormat)), nomUnite(serie_.unite),
                         l.toString(serie_.chemin), serie_.parOrigine ? QStringLiteral(" ; droite par l'origine") : QString());
    h += QStringLiteral("<h3>Étalons</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>Concentration (%1)</th>"
                        "<th>Absorbance</th><th>Résidu</th><th>Origine</th></tr>").arg(nomUnite(serie_.unite));
    // Standards rows are taken from the table cells, already formatted as shown, residuals
    // included; a missing item prints as an empty cell.
    for (int r = 0; r < Etalons->rowCount(); ++r) {
        h += QStringLiteral("<tr>");
        for (int c = 0; c < Etalons->columnCount(); ++c)
            h += QStringLiteral("<td>%1</td>").arg(echappe(Etalons->item(r, c) ? Etalons->item(r, c)->text() : QString()));
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</table><p>%1</p><h3>Inconnues</h3>").arg(echappe(serie_.texteDroite()));
    for (std::size_t i = 0; i < serie_.inconnues.size(); ++i)
        h += QStringLiteral("<p>%1</p>").arg(echappe(serie_.texteInconnue(i)));
    // The image is looked up by the name "graphe", which ImprimeClick registers as a resource of
    // the document.
    return h + QStringLiteral("<p><img src=\"graphe\" width=\"420\"></p>");
}

void TFormEtalonnage::ImprimeClick()
{
    const std::unique_ptr<QPrinter> p = imprimante ? imprimante() : nullptr;
    if (!p) return;
    QTextDocument page;
    // The resource must be added before setHtml so the img tag finds it. It is drawn at 840×600
    // and shown 420 wide, which gives twice the resolution on paper.
    page.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("graphe")),
                     imageGraphe(graphe_, QSize(840, 600)));
    page.setHtml(pageHtml());
    page.print(p.get());
    // Only the printer's state after printing is checked; a cancelled dialog has already returned
    // above.
    if (p->printerState() == QPrinter::Error) signale(QStringLiteral("L'étalonnage n'a pas été imprimé."));
}
