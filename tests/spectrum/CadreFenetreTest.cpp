// The main window as a user first meets it: caption, size, tool bar, left
// panel, and every control found by its French name through the
// accessibility interface and reachable with the keyboard.
#include "Accessibilite.h"
#include "FenetreFixture.h"

#include "spectrum/TComboPorts.h"
#include "widgets/TGroupeRadio.h"
#include "widgets/TListeCoches.h"
#include "widgets/TSpinEdit.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include <set>
#include <utility>

using Role = QAccessible::Role;

// The fixture provides ouvreFenetre, barre, panneau, ini_ and the connected-instrument helpers
// used below.
class CadreFenetre : public FenetreFixture {};

TEST_F(CadreFenetre, titreTailleEtBarreDOutils)
{
    TFormMain& fen = ouvreFenetre();
    EXPECT_EQ(fen.windowTitle(), QStringLiteral("Orvanne pour Tabrelix 05/12/2015"));
    // These are lower bounds only, because the desktop's font can make the window larger. The side
    // panel and status bar have fixed sizes.
    EXPECT_GE(fen.width(), 717);
    EXPECT_GE(fen.height(), 552);
    EXPECT_EQ(panneau().width(), 177);
    EXPECT_EQ(fen.statusBar()->height(), 19);

    const QStringList attendues = {QStringLiteral("Connecter"), QStringLiteral("Blanc"),
                                   QStringLiteral("Spectre"),   QStringLiteral("Conserver"),
                                   QStringLiteral("Stop"),      QStringLiteral("Imprimer"),
                                   QStringLiteral("Sauver"),    QStringLiteral("Cinétique"),
                                   QStringLiteral("Quitter")};
    QStringList lues;
    int gauche = -1;
    // Each button must sit to the right of the previous one, be visible and end inside the bar, so
    // none is pushed into an overflow menu.
    for (QToolButton* b : barre().boutons()) {
        lues << b->text();
        EXPECT_EQ(b->height(), 34) << b->text().toStdString();
        EXPECT_EQ(b->iconSize(), QSize(20, 20));
        EXPECT_GT(b->x(), gauche) << "tool bar order";
        EXPECT_TRUE(b->isVisible()) << b->text().toStdString() << " hidden in the overflow";
        EXPECT_LE(b->geometry().right(), barre().width()) << b->text().toStdString();
        gauche = b->x();
    }
    EXPECT_EQ(lues, attendues);
    // These three buttons are at least 88 pixels wide.
    for (QToolButton* b : {barre().ConnectBtn, barre().AddBtn, barre().CinetiqueBtn})
        EXPECT_GE(b->width(), 88);
    EXPECT_EQ(barre().BlancBtn->toolTip(), QStringLiteral("Mettre la cuve avec le solvant puis cliquer ici"));
    EXPECT_EQ(barre().SpectreBtn->toolTip(),
              QStringLiteral("Mettre la cuve avec l'échantillon puis cliquer ici"));

    // The menu holds three checkable destinations, a separator and the spreadsheet export: five
    // actions.
    const QList<QAction*> sauver = barre().SavePopupMenu->actions();
    ASSERT_EQ(sauver.size(), 5);
    EXPECT_EQ(sauver[0]->text(), QStringLiteral("vers Tabrelix"));
    EXPECT_EQ(sauver[1]->text(), QStringLiteral("vers presse papiers"));
    EXPECT_EQ(sauver[2]->text(), QStringLiteral("vers fichier"));
    EXPECT_TRUE(sauver[0]->isChecked());
    // Choosing "vers fichier" checks it and unchecks "vers Tabrelix", which was checked before.
    sauver[2]->trigger();
    EXPECT_TRUE(sauver[2]->isChecked());
    EXPECT_FALSE(sauver[0]->isChecked()) << "the three destinations exclude each other";
    // The spreadsheet's item stands apart: no destination, and it leaves the
    // one chosen as it is.
    EXPECT_TRUE(sauver[3]->isSeparator());
    // The export must be the same action the bar exposes as TableurM.
    EXPECT_EQ(sauver[4], barre().TableurM);
    EXPECT_EQ(sauver[4]->text(), QStringLiteral("Exporter pour tableur…"));
    EXPECT_FALSE(sauver[4]->toolTip().isEmpty());
    EXPECT_FALSE(sauver[4]->isCheckable());
    sauver[4]->trigger();
    // After the export is triggered, "vers fichier" is still the checked destination.
    EXPECT_TRUE(sauver[2]->isChecked());
}

// The size the instrument's users know, whenever the desktop's font lets
// every control show in it.
TEST_F(CadreFenetre, s_ouvreEn717Sur552QuandLaPoliceLePermet)
{
    const QFont avant = QApplication::font();
    QFont petite = avant;
    petite.setPointSize(7);
    // At 7 points every control fits, so the window takes exactly its designed size rather than
    // growing.
    QApplication::setFont(petite);
    {
        TFormMain fen(ini_);
        fen.show();
        EXPECT_EQ(fen.size(), QSize(717, 552));
        for (QToolButton* b : fen.barre().boutons()) EXPECT_TRUE(b->isVisible());
    }
    QApplication::setFont(avant);
}

TEST_F(CadreFenetre, avantLaPremiereActivationRienNeParleALInstrument)
{
    // The window is built but not activated. Until FormActivate runs, the connect button reads
    // "Connect." and every control that talks to the instrument is off.
    TFormMain fen(ini_);
    EXPECT_EQ(fen.barre().ConnectBtn->text(), QStringLiteral("Connect."));
    for (QWidget* w : std::initializer_list<QWidget*>{
             fen.barre().BlancBtn, fen.barre().SpectreBtn, fen.barre().StopBtn, fen.barre().AddBtn,
             fen.panneau().ZeroBtn, fen.panneau().AbsBtn, fen.panneau().LambdaBtn})
        EXPECT_FALSE(w->isEnabled());
    // Activation renames the button and asks the user to connect in the status line.
    fen.FormActivate();
    EXPECT_EQ(fen.barre().ConnectBtn->text(), QStringLiteral("Connecter"));
    EXPECT_EQ(fen.statut(), QStringLiteral("Cliquer sur connecter"));
}

TEST_F(CadreFenetre, panneauGaucheBornesEtValeursParDefaut)
{
    ouvreFenetre();
    TPanneauSpectre& p = panneau();
    // Without settings: 500 to 600 nm, bounds following the range.
    EXPECT_EQ(p.DebutSE->Value(), 500);
    // Each bound is checked with the default settings, since no settings file is given.
    EXPECT_EQ(p.DebutSE->MinValue(), 190);
    EXPECT_EQ(p.DebutSE->MaxValue(), 500);
    EXPECT_EQ(p.FinSE->Value(), 600);
    EXPECT_EQ(p.FinSE->MinValue(), 600);
    EXPECT_EQ(p.FinSE->MaxValue(), 1100);
    EXPECT_EQ(p.LambdaSE->Value(), 800);
    EXPECT_EQ(p.LambdaSE->MinValue(), 500);
    EXPECT_EQ(p.LambdaSE->MaxValue(), 1000);
    for (TSpinEdit* s : {p.DebutSE, p.FinSE, p.LambdaSE}) {
        EXPECT_EQ(s->Increment(), 10);
        // What a screen reader is given: the value shown and the bounds.
        QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(s);
        ASSERT_NE(acces, nullptr);
        ASSERT_NE(acces->valueInterface(), nullptr);
        EXPECT_EQ(acces->valueInterface()->currentValue().toInt(), s->Value());
        EXPECT_EQ(acces->valueInterface()->minimumValue().toInt(), s->MinValue());
        EXPECT_EQ(acces->valueInterface()->maximumValue().toInt(), s->MaxValue());
    }
    // And a value set through it is set as if typed, within the bounds.
    QAccessible::queryAccessibleInterface(p.FinSE)->valueInterface()->setCurrentValue(700);
    // Setting 700 through the accessibility interface updates both the value and the displayed
    // text.
    EXPECT_EQ(p.FinSE->Value(), 700);
    EXPECT_EQ(p.FinSE->text(), QStringLiteral("700"));
    EXPECT_EQ(p.VitesseRG->ItemIndex(), 2);
    EXPECT_EQ(p.VitesseRG->bouton(4)->text(), QStringLiteral("très lente"));
    EXPECT_EQ(p.YRG->ItemIndex(), 0);
    // No derivative order is checked, and the serial-port list starts with one entry.
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(p.deriveeCochee(k));
    EXPECT_EQ(p.Memo1->text(), QStringLiteral("En cas de blocage,\nappuyer sur le bouton \nStop"));
    EXPECT_EQ(p.Memo1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_FALSE(p.AbsEdit->isEnabled());
    EXPECT_EQ(p.ComPorts->count(), 1);
    EXPECT_EQ(numeroChoisi(), 7);
}

TEST_F(CadreFenetre, auPlusTroisChiffresTapesMaisUneValeurPoseeSAfficheEntiere)
{
    ouvreFenetre();
    TSpinEdit& fin = *panneau().FinSE;
    // 1200 is above the bound, so it is clamped to 1100 and shown in full.
    fin.setValue(1200);
    EXPECT_EQ(fin.Value(), 1100);
    EXPECT_EQ(fin.text(), QStringLiteral("1100"));
    fin.setFocus();
    fin.selectAll();
    // The fourth digit is refused, so "9501" stays "950" until Return commits it.
    QTest::keyClicks(&fin, QStringLiteral("9501"));
    EXPECT_EQ(fin.text(), QStringLiteral("950"));
    QTest::keyClick(&fin, Qt::Key_Return);
    EXPECT_EQ(fin.Value(), 950);
    // Twenty steps of 10 would pass 1100, so the value stops at the bound.
    fin.stepBy(20);
    EXPECT_EQ(fin.Value(), 1100) << "the arrows stop at the bound";
}

TEST_F(CadreFenetre, chaqueControleAUnNomFrancaisAccessible)
{
    TFormMain& fen = ouvreFenetre();
    // The accessible tree is collected as (role, name) pairs, and each expected pair is looked up
    // in it.
    const NomsAccessibles trouves = nomsAccessibles(&fen);
    const std::pair<Role, const char*> attendus[] = {
        {Role::CheckBox, "Connecter"},    {Role::Button, "Blanc"},
        {Role::Button, "Spectre"},        {Role::Button, "Conserver"},
        {Role::Button, "Stop"},           {Role::Button, "Imprimer"},
        {Role::Button, "Cinétique"},      {Role::Button, "Quitter"},
        {Role::SpinBox, "Mini"},          {Role::SpinBox, "Maxi"},
        {Role::SpinBox, "Aller à :"},     {Role::Button, "Aller à :"},
        {Role::Button, "Zéro"},           {Role::Button, "Abs ?"},
        {Role::EditableText, "Abs ?"},    {Role::Grouping, "Vitesse"},
        {Role::RadioButton, "moyenne"},   {Role::Grouping, "Ordonnée"},
        {Role::RadioButton, "A"},         {Role::RadioButton, "T"},
        {Role::CheckBox, "ordre 1"},       {Role::ComboBox, "Port série"},
        {Role::CheckBox, "Rechercher l'instrument"},
        {Role::Client, "Graphe"},
    };
    // "Connecter" is expected as a check box, and "Aller à :" and "Abs ?" each name two controls,
    // one per role.
    for (const auto& [role, nom] : attendus)
        EXPECT_TRUE(trouves.count({role, QString::fromUtf8(nom)}))
            << "missing: " << nom << " (role " << role << ")";
    // Sauver may be exposed as a menu button, a drop-down button or a plain button.
    const bool sauver = trouves.count({Role::ButtonMenu, QStringLiteral("Sauver")})
                        || trouves.count({Role::ButtonDropDown, QStringLiteral("Sauver")})
                        || trouves.count({Role::Button, QStringLiteral("Sauver")});
    EXPECT_TRUE(sauver);
}

// A screen reader reads a display by its name: the status line's and the
// "Abs ?" result's names are what they show, and follow each change.
TEST_F(CadreFenetre, lesAffichagesSontNommesParCeQuIlsMontrent)
{
    TFormMain& fen = ouvreFenetre();
    // The status line is found by its object name. Its fixed description says what it is, while
    // its name follows the message shown.
    auto* ligne = fen.findChild<QLabel*>(QStringLiteral("StatusBar1"));
    ASSERT_NE(ligne, nullptr);
    QAccessibleInterface* etat = QAccessible::queryAccessibleInterface(ligne);
    EXPECT_EQ(etat->text(QAccessible::Description), QStringLiteral("Ligne d'état"));
    EXPECT_EQ(etat->text(QAccessible::Name), QStringLiteral("Cliquer sur connecter"));
    fen.afficheMessage(QStringLiteral("Attente des résultats"));
    EXPECT_EQ(etat->text(QAccessible::Name), QStringLiteral("Attente des résultats"));

    QAccessibleInterface* abs = QAccessible::queryAccessibleInterface(panneau().AbsEdit);
    EXPECT_EQ(abs->text(QAccessible::Description), QStringLiteral("Abs ?"));
    // While empty, the result field keeps the name "Abs ?". Once a value is shown, that value
    // becomes its name.
    EXPECT_EQ(abs->text(QAccessible::Name), QStringLiteral("Abs ?")) << "empty, it keeps its label's name";
    fen.afficheAbs(QStringLiteral("A = 0,512"));
    EXPECT_EQ(abs->text(QAccessible::Name), QStringLiteral("A = 0,512"));
}

TEST_F(CadreFenetre, toutSeParcourtAuClavierEtEchapArrete)
{
    TFormMain& fen = ouvreFenetre();
    // This walks the focus chain once around, from the window back to it, keeping only the widgets
    // that Tab can reach.
    std::set<QWidget*> chaine;
    QWidget* w = &fen;
    do {
        if (w->focusPolicy() & Qt::TabFocus) chaine.insert(w);
        w = w->nextInFocusChain();
    } while (w != &fen);
    QList<QWidget*> controles;
    for (QToolButton* b : barre().boutons()) controles << b;
    TPanneauSpectre& p = panneau();
    controles << p.DebutSE << p.FinSE << p.VitesseRG->bouton(0) << p.AffDeriveeCB->coche(0)
              << p.YRG->bouton(0) << p.LambdaBtn << p.LambdaSE << p.ZeroBtn << p.AbsBtn
              << p.ComPorts << &fen.PaintBox1();
    for (QWidget* c : controles) {
        EXPECT_TRUE(chaine.count(c)) << c->accessibleName().toStdString() << " not reachable with Tab";
        // A control without its own help shows its group's.
        const QWidget* aide = c;
        while (aide != nullptr && aide->toolTip().isEmpty()) aide = aide->parentWidget();
        // The search for help climbs parent by parent and must stop below the window itself, so
        // window-wide help does not count.
        EXPECT_TRUE(aide != nullptr && aide != &fen) << c->accessibleName().toStdString() << " has no help text";
    }

    connecte();
    fen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fen));
    // Forcing a reading state and refreshing the buttons enables Stop, so Escape has something to
    // stop.
    mesure().etatSpectre = TEtatSpectre::esLectureAbs;
    fen.setBoutons();
    ASSERT_TRUE(barre().StopBtn->isEnabled());
    QTest::keyClick(&fen, Qt::Key_Escape);
    // Escape brings the measurement back to idle and marks the link as stopped by force.
    EXPECT_EQ(mesure().etatSpectre, TEtatSpectre::esAttente);
    EXPECT_TRUE(liaison().arretForce);
}
