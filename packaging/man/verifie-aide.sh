#!/bin/sh
# Fails when a program's manual page does not list the options its --help
# prints, in the same order, with the same French texts.
#   verifie-aide.sh PROGRAMME SOURCE_DE_LA_PAGE
set -eu
ici=$(dirname "$0")
aide=$(mktemp)
page=$(mktemp)
trap 'rm -f "$aide" "$page"' EXIT
"$1" --help 2>/dev/null | awk -v depuis=aide -f "$ici/options.awk" >"$aide"
awk -v depuis=page -f "$ici/options.awk" "$2" >"$page"
if [ ! -s "$aide" ]; then
  echo "$1 --help lists no option" >&2
  exit 1
fi
if ! diff -u --label "$(basename "$1") --help" --label "$2" "$aide" "$page"; then
  echo "The manual page ($2) and $(basename "$1") --help differ." >&2
  exit 1
fi
echo "$(basename "$1"): $(wc -l <"$aide") options, as --help lists them"
