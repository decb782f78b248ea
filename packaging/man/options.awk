# Lists the options of a program, one a line: the option as its --help writes
# it, a tab, and its text on one line. From the program's --help (depuis=aide)
# or from the French side of its manual page's source (depuis=page), so that
# verifie-aide.sh can compare the two.

function norme(s) {
    gsub(/\*/, "", s)
    gsub(/[ \t]+/, " ", s)
    sub(/^ /, "", s)
    sub(/ $/, "", s)
    return s
}

function sors() {
    if (option != "") print norme(option) "\t" norme(texte)
    option = ""
    texte = ""
}

# --help: "  --option VALEUR   text", the text going on in lines indented
# further; a blank line or any other line ends it.
depuis == "aide" && /^  -/ {
    sors()
    ligne = substr($0, 3)
    if (match(ligne, /  +/)) {
        option = substr(ligne, 1, RSTART - 1)
        texte = substr(ligne, RSTART + RLENGTH)
    } else option = ligne
    next
}
depuis == "aide" && option != "" && /^    +[^ ]/ { texte = texte " " $0; next }
depuis == "aide" { sors() }

# The page's source: "- --option VALEUR | --option VALUE" then "fr:" lines;
# entries whose term does not begin with a dash (files, variables) are not
# options.
depuis == "page" && /^- / {
    sors()
    terme = substr($0, 3)
    if (index(terme, " | ")) terme = substr(terme, 1, index(terme, " | ") - 1)
    if (terme ~ /^-/) option = terme
    next
}
depuis == "page" && option != "" && /^fr:/ {
    if ($0 ~ /^fr: *$/) sors()
    else texte = texte " " substr($0, 4)
    next
}
depuis == "page" && option != "" && /^(en:|#)/ { next }
depuis == "page" { sors() }

END { sors() }
