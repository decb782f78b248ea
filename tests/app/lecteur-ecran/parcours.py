#!/usr/bin/python3
"""A screen reader's road through Lumko, on the desktop's accessibility bus.

Every control is found by its accessible name and pressed by its accessible
action only: no mouse, no keyboard. Each action must return at once, even
when it opens a modal box or waits on the instrument, and the status line
must be read by its name, with each new message announced.

Usage: parcours.py LUMKO LUMKO-INSTRUMENT OUTPUT-FOLDER
(run inside bureau.sh, which provides the display and the buses)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# An action that returns later than this has waited for a box or for the
# instrument: a screen reader would have frozen with it.
ACTION_MAX_S = 1.0

lumko, instrument, sortie = sys.argv[1:4]
os.makedirs(sortie, exist_ok=True)
echecs = []
noms_annonces = []
focalises = []


def echec(texte):
    print("ÉCHEC :", texte, flush=True)
    echecs.append(texte)


def note(texte):
    print(texte, flush=True)


def pompe(secondes=0.0):
    """Lets the bus deliver its events for a while."""
    fin = time.monotonic() + secondes
    contexte = GLib.MainContext.default()
    while True:
        while contexte.pending():
            contexte.iteration(False)
        if time.monotonic() >= fin:
            return
        time.sleep(0.02)


def attend(condition, secondes):
    fin = time.monotonic() + secondes
    while time.monotonic() < fin:
        try:
            if condition():
                return True
        except Exception:
            pass
        pompe(0.1)
    return bool(condition())


def parcourt(noeud, profondeur=0):
    if noeud is None or profondeur > 40:
        return
    yield noeud
    try:
        for i in range(noeud.childCount):
            yield from parcourt(noeud.getChildAtIndex(i), profondeur + 1)
    except Exception:
        return


def cherche(dans, nom=None, description=None, role=None, secondes=10):
    trouve = []

    def essaie():
        for n in parcourt(dans):
            try:
                if nom is not None and n.name != nom:
                    continue
                if description is not None and n.description != description:
                    continue
                if role is not None and n.getRoleName() != role:
                    continue
                if not n.getState().contains(pyatspi.STATE_SHOWING) and role != "menu item":
                    continue
                trouve.append(n)
                return True
            except Exception:
                continue
        return False

    attend(essaie, secondes)
    return trouve[0] if trouve else None


def actif(n):
    return n is not None and n.getState().contains(pyatspi.STATE_ENABLED)


def agit(noeud, quoi):
    """The control's first action, as a screen reader's default action."""
    if noeud is None:
        echec(f"« {quoi} » introuvable")
        return False
    if not attend(lambda: actif(noeud), 30):
        echec(f"« {quoi} » reste désactivé")
        return False
    actions = noeud.queryAction()
    nom_action = actions.getName(0)
    debut = time.monotonic()
    actions.doAction(0)
    duree = time.monotonic() - debut
    note(f"{quoi} : action « {nom_action} » revenue en {duree * 1000:.0f} ms")
    if duree > ACTION_MAX_S:
        echec(f"l'action de « {quoi} » a bloqué {duree:.1f} s")
    return True


def boite_ouverte(app, titre=None):
    for i in range(app.childCount):
        # A window that closes while it is looked at is gone from the bus.
        try:
            f = app.getChildAtIndex(i)
            if f is None:
                continue
            if f.getRoleName() in ("dialog", "alert", "file chooser") or (titre and f.name == titre):
                if f.getState().contains(pyatspi.STATE_SHOWING):
                    return f
        except GLib.GError:
            continue
    return None


def fenetre(app, nom_partiel):
    for i in range(app.childCount):
        f = app.getChildAtIndex(i)
        if f is not None and nom_partiel in (f.name or ""):
            return f
    return None


def donne_le_focus(pid, nom=None):
    """What the window manager does when the user switches to a window; the
    test's desktop has none."""
    critere = ["--name", nom] if nom else ["--pid", str(pid)]
    fenetres = subprocess.run(["xdotool", "search", "--onlyvisible"] + critere,
                              capture_output=True, text=True).stdout.split()
    if fenetres:
        subprocess.run(["xdotool", "windowfocus", "--sync", fenetres[-1]],
                       capture_output=True, timeout=10)


def sur_nom(evenement):
    """Keeps what the status line announced: the new name the event carries."""
    try:
        if evenement.source.description == "Ligne d'état":
            noms_annonces.append(evenement.source.name)
    except Exception:
        pass


def sur_focus(evenement):
    if evenement.detail1:
        focalises.append(evenement.source)


def capture(nom):
    if shutil.which("import"):
        subprocess.run(["import", "-window", "root", os.path.join(sortie, nom)], check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def demarre(dossier):
    lien = os.path.join(dossier, "orvanne")
    simu = subprocess.Popen([instrument, "--link", lien, "--time-factor", "0.2"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not attend(lambda: os.path.exists(lien), 10):
        raise RuntimeError("le simulateur n'a pas créé son lien")
    with open(os.path.join(dossier, "lumko.ini"), "w", encoding="utf-8") as f:
        # "très rapide" for the scan, which gives the kinetics its shortest
        # time step, 1 s.
        f.write(f"[Ports]\nCOM49={lien}\n[VoieSerie]\nComNumber=49\n[Vitesse]\nValeur=0\n")
    programme = os.path.join(dossier, "lumko")
    shutil.copy(lumko, programme)
    return simu, subprocess.Popen([programme], cwd=dossier)


def application(pid):
    bureau = pyatspi.Registry.getDesktop(0)

    def trouve():
        for i in range(bureau.childCount):
            a = bureau.getChildAtIndex(i)
            if a is not None and a.get_process_id() == pid:
                return a
        return None

    attend(lambda: trouve() is not None, 30)
    return trouve()


def spectre(app, principale):
    ligne = cherche(principale, description="Ligne d'état")
    if ligne is None:
        echec("pas de ligne d'état nommée par son texte")
        return
    if not attend(lambda: ligne.name == "Cliquer sur connecter", 15):
        echec(f"la ligne d'état dit « {ligne.name} » au lieu de « Cliquer sur connecter »")
    note(f"ligne d'état : « {ligne.name} »")

    connecter = cherche(principale, nom="Connecter")
    noms_annonces.clear()
    agit(connecter, "Connecter")
    if not attend(lambda: connecter.getState().contains(pyatspi.STATE_CHECKED), 10):
        echec("« Connecter » n'est pas enfoncé après son action")
    if not attend(lambda: ligne.name != "Cliquer sur connecter", 10):
        echec("la liaison ne s'est pas ouverte par l'action de « Connecter »")
    note(f"connecté ; ligne d'état : « {ligne.name} »")

    agit(cherche(principale, nom="Blanc"), "Blanc")
    spectre_btn = cherche(principale, nom="Spectre")
    if not attend(lambda: actif(spectre_btn), 30):
        echec("le blanc n'a pas fini")
    agit(spectre_btn, "Spectre")
    stop = cherche(principale, nom="Stop")
    if not attend(lambda: actif(stop), 10):
        echec("« Stop » n'est pas disponible pendant le balayage")
    pompe(1.0)
    agit(stop, "Stop")
    if not attend(lambda: not actif(stop), 10):
        echec("l'action de « Stop » n'a pas arrêté le balayage")
    note(f"après Stop : « {ligne.name} »")

    agit(spectre_btn, "Spectre")
    if not attend(lambda: ligne.name == "Cliquer sur sauver", 90):
        echec(f"pas de « Cliquer sur sauver » après le spectre (« {ligne.name} »)")
    note(f"ligne d'état : « {ligne.name} »")
    # A screen reader speaks what the bus announces, not what it could read.
    if not attend(lambda: "Cliquer sur sauver" in noms_annonces, 5):
        echec("« Cliquer sur sauver » n'a pas été annoncé sur le bus")
    note(f"annoncés par la ligne d'état : {sorted(set(noms_annonces))}")
    graphe_au_clavier(principale)
    capture("lecteur-ecran-spectre.png")

    sauve_puis_annule(app, cherche(principale, nom="Sauver"), "Sauver", "lecteur-ecran-sauver.png")


def sauve_puis_annule(app, sauver, quoi, image=None):
    """"Sauver" opens its box; "Annuler" closes it, and nothing is lost:
    "Sauver" stays available."""
    agit(sauver, quoi)
    attend(lambda: boite_ouverte(app) is not None, 10)
    boite = boite_ouverte(app)
    if boite is None:
        echec(f"« {quoi} » n'a ouvert aucune boîte")
        return
    note(f"boîte ouverte : « {boite.name} »")
    if image:
        capture(image)
    agit(cherche(boite, nom="Annuler", role="push button"), f"Annuler ({quoi})")
    if not attend(lambda: boite_ouverte(app) is None, 10):
        echec(f"la boîte de « {quoi} » ne s'est pas fermée par « Annuler »")
    if not actif(sauver):
        echec(f"après « Annuler », « {quoi} » n'est plus disponible : un abandon ne perd rien")


def graphe_au_clavier(principale):
    """The graph takes the focus; each arrow moves the readout along the
    curve, and a screen reader reads it as the graph's description."""
    graphe = cherche(principale, nom="Graphe")
    if graphe is None:
        echec("pas de graphe nommé « Graphe »")
        return
    graphe.queryComponent().grabFocus()
    if not attend(lambda: graphe.getState().contains(pyatspi.STATE_FOCUSED), 5):
        echec("le graphe ne prend pas le focus")
        return
    lus = []
    for touche in ("Home", "Right", "Right", "End"):
        avant = graphe.description
        subprocess.run(["xdotool", "key", touche], capture_output=True, timeout=10)
        attend(lambda: graphe.description != avant, 5)
        lus.append(graphe.description)
    note(f"lu le long de la courbe : {lus}")
    if not all(t.startswith("λ = ") and "   A = " in t for t in lus) or len(set(lus[:3])) != 3:
        echec(f"la lecture au clavier ne suit pas la courbe : {lus}")
    subprocess.run(["xdotool", "key", "Tab"], capture_output=True, timeout=10)


def champs_numeriques(principale):
    """Each number field gives a screen reader the value it shows, and its
    bounds."""
    for nom in ("Mini", "Maxi", "Aller à :"):
        champ = cherche(principale, nom=nom, role="spin button")
        if champ is None:
            echec(f"pas de champ « {nom} »")
            continue
        try:
            valeur = champ.queryValue()
            texte = champ.queryText().getText(0, -1).strip()
        except Exception as erreur:
            echec(f"« {nom} » ne dit pas sa valeur : {erreur}")
            continue
        note(f"« {nom} » affiche {texte}, vaut {valeur.currentValue} "
             f"({valeur.minimumValue} à {valeur.maximumValue})")
        if not texte.isdigit() or valeur.currentValue != int(texte):
            echec(f"« {nom} » affiche {texte} mais vaut {valeur.currentValue} pour un lecteur d'écran")
        if not valeur.minimumValue <= valeur.currentValue <= valeur.maximumValue:
            echec(f"« {nom} » : bornes fausses")


def texte_de(noeud):
    """What a screen reader reads of a label named for what it holds: its
    text, else its description."""
    if noeud is None:
        return ""
    try:
        texte = noeud.queryText().getText(0, -1)
    except Exception:
        texte = ""
    note(f"« {noeud.name} » ({noeud.getRoleName()}) : texte « {texte} », description « {noeud.description} »")
    return texte or noeud.description


def menu_au_clavier():
    """The focused graph's menu, opened with the menu key. A pop-up menu is
    no child of the application on the bus: a screen reader meets it through
    the focus of its items, as here."""
    focalises.clear()
    subprocess.run(["xdotool", "key", "Menu", "Down"], capture_output=True, timeout=10)
    if not attend(lambda: any(n.getRoleName() == "menu item" for n in focalises), 10):
        echec("la touche Menu n'a pas ouvert le menu du graphe")
        return None
    return [n for n in focalises if n.getRoleName() == "menu item"][-1].parent


def menu_du_graphe(principale, pid):
    """The main window brought forward, its graph focused, its menu opened
    by the menu key."""
    donne_le_focus(pid, principale.name)
    graphe = cherche(principale, nom="Graphe")
    graphe.queryComponent().grabFocus()
    attend(lambda: graphe.getState().contains(pyatspi.STATE_FOCUSED), 5)
    return menu_au_clavier()


def etalonnage(app, principale, pid):
    """The calibration window from the graph's menu, its reading through the
    instrument, and its result line by its name."""
    menu = menu_du_graphe(principale, pid)
    if menu is None:
        return
    agit(cherche(menu, nom="Étalonnage…", role="menu item"), "Étalonnage…")
    attend(lambda: fenetre(app, "Étalonnage") is not None, 10)
    fen = fenetre(app, "Étalonnage")
    if fen is None:
        echec("la fenêtre « Étalonnage » ne s'est pas ouverte")
        return
    resultat = cherche(fen, nom="Résultat de l'étalonnage")
    note(f"étalonnage : « {texte_de(resultat)} »")
    if not texte_de(resultat).startswith("Pas de droite d'étalonnage"):
        echec("le résultat de l'étalonnage ne se lit pas")
    inconnues = cherche(fen, nom="Inconnues", role="table")
    agit(cherche(fen, nom="Mesurer une inconnue", role="push button"), "Mesurer une inconnue")
    if inconnues is None or not attend(lambda: inconnues.queryTable().nRows == 1, 20):
        echec("la mesure d'une inconnue n'a rien donné")
    else:
        cellule = inconnues.queryTable().getAccessibleAt(0, 1)
        note(f"inconnue mesurée : A = {cellule.name if cellule else '?'}")
    capture("lecteur-ecran-etalonnage.png")
    agit(cherche(fen, nom="Fermer", role="push button"), "Fermer (étalonnage)")


def contient(dans, texte):
    for n in parcourt(dans):
        try:
            if texte in (n.name or ""):
                return n
        except Exception:
            continue
    return None


def reference(app, principale, pid, dossier):
    """The menu key opens the graph's menu; its item opens the file box; the
    file chosen there joins the graph, and what was left out of it is said in
    a box that "OK" closes."""
    chemin = os.path.join(dossier, "etalon.csv")
    with open(chemin, "w", encoding="utf-8") as f:
        f.write("lambda;A\n150;1\n450;0,25\n500;0,5\n550;0,75\n")
    donne_le_focus(pid, principale.name)
    graphe = cherche(principale, nom="Graphe")
    graphe.queryComponent().grabFocus()
    if not attend(lambda: graphe.getState().contains(pyatspi.STATE_FOCUSED), 5):
        echec("le graphe ne reprend pas le focus")
    menu = menu_au_clavier()
    if menu is None:
        return
    item = cherche(menu, nom="Ajouter une courbe de référence…", role="menu item")
    agit(item, "Ajouter une courbe de référence…")
    if not attend(lambda: boite_ouverte(app) is not None, 10):
        echec("le choix du fichier de référence ne s'est pas ouvert")
        return
    boite = boite_ouverte(app)
    note(f"boîte ouverte : « {boite.name} »")
    champ = None
    for n in parcourt(boite):
        if n.getRoleName() == "text" and n.getState().contains(pyatspi.STATE_EDITABLE) \
                and n.getState().contains(pyatspi.STATE_SHOWING):
            champ = n
    if champ is None:
        echec("pas de champ pour le nom du fichier")
        return
    champ.queryEditableText().setTextContents(chemin)
    agit(cherche(boite, nom="Ouvrir", role="push button"), "Ouvrir")
    if not attend(lambda: contient(app, "a été laissé de côté") is not None, 10):
        echec("la référence ouverte n'a rien dit du point laissé de côté")
        return
    note(f"annonce : « {contient(app, 'a été laissé de côté').name} »")
    capture("lecteur-ecran-reference.png")
    agit(cherche(boite_ouverte(app), nom="OK", role="push button"), "OK (référence)")
    if not attend(lambda: boite_ouverte(app) is None, 10):
        echec("la boîte de la référence ne s'est pas fermée")
    donne_le_focus(pid)


def etiquete_par(dans, etiquette):
    """The control that the label etiquette labels, as a screen reader finds
    it through the labelled-by relation."""
    for n in parcourt(dans):
        try:
            for relation in n.getRelationSet():
                if relation.getRelationType() != pyatspi.RELATION_LABELLED_BY:
                    continue
                for i in range(relation.getNTargets()):
                    if relation.getTarget(i).name == etiquette:
                        return n
        except Exception:
            continue
    return None


def operation_au_menu(app, principale, pid, libelle):
    """The graph's menu by keyboard, one of its operations, and its dialog."""
    menu = menu_du_graphe(principale, pid)
    if menu is None:
        return None
    agit(cherche(menu, nom=libelle, role="menu item"), libelle)
    if not attend(lambda: boite_ouverte(app) is not None, 10):
        echec(f"« {libelle} » n'a ouvert aucun dialogue")
        return None
    return boite_ouverte(app)


def operations(app, principale, pid):
    """A difference with the reference, chosen in its dialog by the fields'
    names, kept and announced; then an area, read in its box and copied."""
    ligne = cherche(principale, description="Ligne d'état")
    dialogue = operation_au_menu(app, principale, pid, "Différence avec…")
    if dialogue is None:
        return
    # On this desktop a combo box is named by its choice; a screen reader
    # says what it is from the label that labels it.
    courbe = etiquete_par(dialogue, "Courbe :")
    moins = etiquete_par(dialogue, "Moins :")
    if courbe is None or moins is None:
        echec("les choix de courbe du dialogue ne sont pas étiquetés")
    else:
        note(f"différence : « Courbe : » {courbe.name}, « Moins : » {moins.name}")
        if (courbe.name, moins.name) != ("Courbe courante", "etalon"):
            echec("le dialogue ne part pas de la courbe courante moins la dernière référence")
    noms_annonces.clear()
    agit(cherche(dialogue, nom="OK", role="push button"), "OK (différence)")
    attendu = "« Courbe courante − etalon » a été ajoutée aux courbes conservées"
    if not attend(lambda: any(n.startswith(attendu) for n in noms_annonces), 10):
        echec(f"la différence n'a pas été annoncée (ligne d'état : « {ligne.name} »)")
    note(f"annonce : « {ligne.name} »")
    capture("lecteur-ecran-difference.png")

    dialogue = operation_au_menu(app, principale, pid, "Aire entre…")
    if dialogue is None:
        return
    for nom in ("De", "À"):
        if cherche(dialogue, nom=nom, secondes=2) is None:
            echec(f"le champ « {nom} » de l'aire ne se trouve pas par son nom")
    agit(cherche(dialogue, nom="OK", role="push button"), "OK (aire)")
    if not attend(lambda: contient(app, "Aire sous") is not None or contient(app, "Aire impossible") is not None, 10):
        echec("l'aire ne se lit dans aucune boîte")
        return
    resultat = contient(app, "Aire sous") or contient(app, "Aire impossible")
    note(f"aire : « {resultat.name} »")
    if "A·nm" not in resultat.name:
        echec("l'aire lue n'a pas d'unité")
    boite = boite_ouverte(app)
    copier = cherche(boite, nom="Copier", role="push button") if boite else None
    agit(copier, "Copier (aire)")
    if not attend(lambda: boite_ouverte(app) is None, 10):
        echec("la boîte de l'aire ne s'est pas fermée")
    donne_le_focus(pid)


def article_au_menu(fenetre_, pid, libelle):
    """The graph's menu by keyboard and one of its items, which says what it
    did in the status line."""
    donne_le_focus(pid, fenetre_.name)
    graphe = cherche(fenetre_, nom="Graphe")
    graphe.queryComponent().grabFocus()
    attend(lambda: graphe.getState().contains(pyatspi.STATE_FOCUSED), 5)
    menu = menu_au_clavier()
    if menu is None:
        return False
    return agit(cherche(menu, nom=libelle, role="menu item"), libelle)


def annonce_qui_commence(debuts, secondes=10):
    """The first name the status line announced that starts with one of
    debuts, or None."""
    trouve = []

    def essaie():
        trouve[:] = [n for n in noms_annonces if any(n.startswith(d) for d in debuts)]
        return bool(trouve)

    attend(essaie, secondes)
    return trouve[0] if trouve else None


def son_du_spectre(pid, principale):
    """The spectrum summed up, then played: the program says it plays, or
    that this computer has no sound output."""
    noms_annonces.clear()
    if article_au_menu(principale, pid, "Résumé"):
        resume = annonce_qui_commence(["Spectre de "])
        if resume is None:
            echec("le résumé du spectre n'a pas été annoncé")
        else:
            note(f"résumé entendu : « {resume} »")
            capture("lecteur-ecran-resume.png")
            if " points, maximum A = " not in resume:
                echec("le résumé ne dit ni les points ni le maximum")
    noms_annonces.clear()
    if article_au_menu(principale, pid, "Écouter la courbe"):
        dit = annonce_qui_commence(["Lecture de la courbe", "Aucune sortie son"])
        if dit is None:
            echec("« Écouter la courbe » n'a rien annoncé")
        else:
            note(f"écoute : « {dit} »")
    article_au_menu(principale, pid, "Arrêter le son")
    donne_le_focus(pid)


def cinetique(app, principale, pid):
    agit(cherche(principale, nom="Cinétique"), "Cinétique")
    attend(lambda: fenetre(app, "Cinétique") is not None, 10)
    cin = fenetre(app, "Cinétique")
    if cin is None:
        echec("la fenêtre de cinétique ne s'est pas ouverte")
        return
    donne_le_focus(pid, cin.name)
    agit(cherche(cin, nom="Régler la longueur d'onde"), "Régler la longueur d'onde")
    agit(cherche(cin, nom="Blanc"), "Blanc (cinétique)")
    ajustement = cherche(cin, nom="Ajustement", role="check box")
    agit(ajustement, "Ajustement")
    noms_annonces.clear()
    if article_au_menu(cin, pid, "Son à chaque lecture"):
        if annonce_qui_commence(["Son à chaque lecture : "]) is None:
            echec("le son à chaque lecture n'a pas été annoncé")
        else:
            note("son à chaque lecture : annoncé")
    donne_le_focus(pid, cin.name)
    lancer = cherche(cin, nom="Lancer")
    agit(lancer, "Lancer")
    duree = cherche(cin, description="Temps écoulé")
    if duree is None:
        echec("le temps écoulé n'est pas nommé par ce qu'il montre")
    elif not attend(lambda: duree.name not in ("", "00:00:00"), 20):
        echec(f"le temps écoulé ne change pas (« {duree.name} »)")
    else:
        note(f"temps écoulé : « {duree.name} »")

    agit(cherche(cin, nom="Repère"), "Repère")
    attend(lambda: boite_ouverte(app, "Création d'un repère") is not None, 10)
    boite = boite_ouverte(app, "Création d'un repère")
    if boite is None:
        echec("« Repère » n'a pas ouvert sa boîte")
    else:
        capture("lecteur-ecran-repere.png")
        agit(cherche(boite, nom="OK", role="push button"), "OK (repère)")
        if not attend(lambda: boite_ouverte(app, "Création d'un repère") is None, 10):
            echec("la boîte du repère ne s'est pas fermée")

    sauver = cherche(cin, nom="Sauver")
    if not attend(lambda: actif(sauver), 40):
        echec("« Sauver » de la cinétique ne s'active pas après 10 points")
    resultat = cherche(cin, nom="Résultat de l'ajustement")
    lu = texte_de(resultat)
    note(f"ajustement : « {lu} »")
    # Early in a slow fade the fit may still say it cannot be made: what
    # matters here is that its line is read.
    if not lu.startswith("Premier ordre : "):
        echec(f"le résultat de l'ajustement ne se lit pas (« {lu} »)")
    noms_annonces.clear()
    if article_au_menu(cin, pid, "Résumé"):
        resume = annonce_qui_commence(["Cinétique de "])
        if resume is None:
            echec("le résumé de la cinétique n'a pas été annoncé")
        else:
            note(f"résumé entendu : « {resume} »")
            if "Premier ordre : " not in resume:
                echec("le résumé de la cinétique ne dit pas l'ajustement")
    donne_le_focus(pid, cin.name)
    stop = cherche(cin, nom="Stop")
    agit(stop, "Stop (cinétique)")
    if not attend(lambda: actif(lancer), 15):
        echec("la run ne s'est pas arrêtée")

    sauve_puis_annule(app, sauver, "Sauver (cinétique)")

    # Closing with a run not saved asks first; the answer is given by its
    # accessible action too.
    agit(cherche(cin, nom="Quitter"), "Quitter (cinétique)")
    attend(lambda: boite_ouverte(app, "Confirmer") is not None, 10)
    boite = boite_ouverte(app, "Confirmer")
    if boite is None:
        echec("pas de question « Sauvegarde » à la fermeture de la cinétique")
    else:
        agit(cherche(boite, nom="Non", role="push button"), "Non (sauvegarde)")
    if not attend(lambda: fenetre(app, "Cinétique") is None or not fenetre(app, "Cinétique").getState().contains(pyatspi.STATE_SHOWING), 10):
        echec("la fenêtre de cinétique ne s'est pas fermée")


def quitte(app, principale, programme):
    agit(cherche(principale, nom="Quitter"), "Quitter")
    fin = time.monotonic() + 20
    while programme.poll() is None and time.monotonic() < fin:
        boite = boite_ouverte(app) if programme.poll() is None else None
        if boite is not None:
            note(f"question à la fermeture : « {boite.name} »")
            agit(cherche(boite, nom="Non", role="push button", secondes=2), "Non")
        pompe(0.2)
    if programme.poll() is None:
        echec("Lumko ne s'est pas fermé par « Quitter »")
    elif programme.returncode != 0:
        echec(f"Lumko s'est fermé avec le code {programme.returncode}")


def main():
    pyatspi.Registry.registerEventListener(sur_nom, "object:property-change:accessible-name")
    pyatspi.Registry.registerEventListener(sur_focus, "object:state-changed:focused")
    dossier = tempfile.mkdtemp()
    simu, lumko_p = demarre(dossier)
    try:
        app = application(lumko_p.pid)
        if app is None:
            echec("Lumko n'apparaît pas sur le bus d'accessibilité")
            return
        # The main window is the one with the tool bar's "Connecter".
        attend(lambda: app.childCount > 0 and cherche(app, nom="Spectre", secondes=0) is not None, 30)
        principale = app.getChildAtIndex(0) if app.childCount > 0 else None
        if principale is None or cherche(principale, nom="Spectre", secondes=0) is None:
            echec("pas de fenêtre principale avec « Spectre »")
            return
        note(f"fenêtre principale : « {principale.name} »")
        donne_le_focus(lumko_p.pid)
        champs_numeriques(principale)
        spectre(app, principale)
        reference(app, principale, lumko_p.pid, dossier)
        operations(app, principale, lumko_p.pid)
        son_du_spectre(lumko_p.pid, principale)
        etalonnage(app, principale, lumko_p.pid)
        cinetique(app, principale, lumko_p.pid)
        quitte(app, principale, lumko_p)
    finally:
        if lumko_p.poll() is None:
            lumko_p.terminate()
        try:
            lumko_p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            echec("Lumko ne s'est pas arrêté sur SIGTERM")
            lumko_p.kill()
        simu.terminate()
        simu.wait(timeout=10)
        shutil.rmtree(dossier, ignore_errors=True)


main()
if echecs:
    print(f"{len(echecs)} échec(s)", flush=True)
    sys.exit(1)
print("parcours réussi", flush=True)
