# Writes a manual page in roff, in French or in English, from its source
# (packaging/man/<program>.txt), which holds both languages:
#   awk -v langue=fr -v version=0.1 -v sortie=lumko.1 -f page-manuel.awk lumko.txt
#
# The source, line by line:
#   # ...              a comment
#   = NAME SECTION     the page's program and section; the fr: and en: lines
#                      that follow, up to the first heading, are its one-line
#                      description (NAME)
#   == TITRE | TITLE   a heading, in French | in English
#   - TERME | TERM     an entry of a list (an option, a file): the French and
#                      the English term; one term for both when there is no |
#   fr: text           French text; en: English text. Lines follow each other
#                      in one paragraph; "fr:" alone starts another; a line
#                      indented by two spaces or more is printed as it is.
#   **bold**, *italic*
# Dashes inside bold and italic and in lines printed as they are stay ASCII
# minus signs, as do dashes that begin a word, so that commands and options
# can be copied from the page.

function sort(ligne) {
    if (sortie == "") print ligne
    else print ligne > sortie
}

# Backslashes, and lines that roff would take for requests.
function echappe(s,    r, i, c) {
    r = ""
    for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        r = r (c == "\\" ? "\\e" : c)
    }
    return r
}

function tirets(s, tous,    r, i, c, avant, option) {
    r = ""
    avant = ""
    option = 0
    for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (c == " ") option = 0
        if (c == "-" && (tous || option || avant == "" || index(" ([/=", avant) > 0)) {
            r = r "\\-"
            option = 1
        } else r = r c
        avant = c
    }
    return r
}

function enligne(s,    r, m, dedans, police) {
    s = echappe(s)
    r = ""
    while (match(s, /\*\*[^*]+\*\*|\*[^* ][^*]*\*/)) {
        r = r tirets(substr(s, 1, RSTART - 1), 0)
        m = substr(s, RSTART, RLENGTH)
        if (substr(m, 1, 2) == "**") {
            dedans = substr(m, 3, RLENGTH - 4)
            police = "B"
        } else {
            dedans = substr(m, 2, RLENGTH - 2)
            police = "I"
        }
        # \% : a path or a command is never cut at the end of a line.
        r = r "\\f" police "\\%" tirets(dedans, 1) "\\fR"
        s = substr(s, RSTART + RLENGTH)
    }
    r = r tirets(s, 0)
    if (r ~ /^[.']/) r = "\\&" r
    return r
}

# An option as --help writes it: its names in bold, its values in italics.
function terme(s,    n, mots, i, r, mot, virgule) {
    n = split(s, mots, " ")
    r = ""
    for (i = 1; i <= n; i++) {
        mot = echappe(mots[i])
        virgule = ""
        if (mot ~ /,$/) {
            virgule = ","
            mot = substr(mot, 1, length(mot) - 1)
        }
        r = r (i > 1 ? " " : "") (mot ~ /^-/ ? "\\fB" : "\\fI") "\\%" tirets(mot, 1) "\\fR" virgule
    }
    return r
}

function moitie(s, i,    p) {
    p = index(s, " | ")
    if (p == 0) return s
    return i == 1 ? substr(s, 1, p - 1) : substr(s, p + 3)
}

function fermeBrut() {
    if (brut) {
        sort(".fi")
        sort(".RE")
        brut = 0
    }
}

BEGIN {
    if (langue != "fr" && langue != "en") {
        print "page-manuel.awk: langue=fr or langue=en" > "/dev/stderr"
        exit 2
    }
    moi = langue == "fr" ? 1 : 2
    prefixe = langue ":"
    sort("'\\\" -*- coding: UTF-8 -*-")
}

/^#/ { next }

/^= / {
    split(substr($0, 3), t, " ")
    nom = t[1]
    sort(".\\\" Written by page-manuel.awk from " nom ".txt: edit that file.")
    sort(".TH " toupper(tirets(nom, 1)) " " t[2] " \"\" \"Lumko " version "\" \"" \
         (moi == 1 ? "Commandes utilisateur" : "User Commands") "\"")
    # English hyphenation patterns would cut French words wrongly.
    if (moi == 1) sort(".nh")
    sort(".SH " (moi == 1 ? "NOM" : "NAME"))
    etat = "nom"
    next
}

/^== / {
    fermeBrut()
    sort(".SH " moitie(substr($0, 4), moi))
    etat = "texte"
    next
}

/^- / {
    fermeBrut()
    sort(".TP")
    sort(terme(moitie(substr($0, 3), moi)))
    etat = "texte"
    next
}

index($0, prefixe) == 1 {
    texte = substr($0, length(prefixe) + 1)
    sub(/^ /, "", texte)
    if (etat == "nom") {
        sort(tirets(nom, 1) " \\- " enligne(texte))
        etat = "texte"
    } else if (texte ~ /^ *$/) {
        fermeBrut()
        sort(".PP")
    } else if (texte ~ /^  /) {
        if (!brut) {
            sort(".RS")
            sort(".nf")
            brut = 1
        }
        sub(/^  /, "", texte)
        texte = tirets(echappe(texte), 1)
        if (texte ~ /^[.']/) texte = "\\&" texte
        sort(texte)
    } else {
        fermeBrut()
        sort(enligne(texte))
    }
    next
}

END { fermeBrut() }
