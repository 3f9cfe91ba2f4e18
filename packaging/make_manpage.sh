#!/usr/bin/env bash
# Writes the program's manual page from its own help: `crowd --help` and every command's `--help`, nested commands
# included, so that the page says what the program says.
# Usage: packaging/make_manpage.sh PROGRAM VERSION DATE OUT
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "make_manpage: usage: make_manpage.sh PROGRAM VERSION DATE OUT" >&2
  exit 2
fi
program=$1 version=$2 date=$3 out=$4

# The help of one command, or a line naming the command that failed.
help_of() {
  local text
  if ! text=$("$program" "$@" --help 2>&1); then
    echo "make_manpage: '$program $* --help' failed: $text" >&2
    exit 1
  fi
  printf '%s\n' "$text"
}

# The commands a help text lists under "Subcommands:".
commands_in() { awk '/^Subcommands:/ { on = 1; next } /^[^ ]/ { on = 0 } on && /^  [a-z]/ { print $1 }'; }

# roff for the "Options:" section of a help text: each option a tagged paragraph. The help option is told once, at
# the top; `skip_help` leaves it out of the commands.
options_roff() {
  awk -v skip_help="$1" '
    function esc(s) { gsub(/\\/, "\\e", s); gsub(/-/, "\\-", s); return s }
    function text(s) { gsub(/\\/, "\\e", s); sub(/^[.\047]/, "\\&&", s); return s }
    function flush() {
      if (term == "") return
      if (!(skip_help && term ~ /--help/)) {
        split(term, parts, " ")
        rest = substr(term, length(parts[1]) + 2)
        print ".TP"
        print "\\fB" esc(parts[1]) "\\fR" (rest == "" ? "" : " \\fI" esc(rest) "\\fR")
        print text(desc)
      }
      term = ""; desc = ""
    }
    /^Options:/ { on = 1; next }
    /^[^ ]/ { flush(); on = 0 }
    !on { next }
    /^  [^ ]/ {
      flush()
      line = substr($0, 3)
      if (match(line, /  +[^ ]/)) { term = substr(line, 1, RSTART - 1); desc = substr(line, RSTART + RLENGTH - 1) }
      else { term = line; desc = "" }
      next
    }
    /^   +[^ ]/ { d = $0; sub(/^ +/, "", d); desc = (desc == "" ? d : desc " " d) }
    END { flush() }'
}

# The first line of a help text (what the command does), and its usage with the program named "crowd".
summary_of() { head -n 1; }
usage_of() { sed -n 's/^Usage: [^ ]*/crowd/p' | head -n 1; }
roff_text() { sed -e 's/\\/\\e/g' -e "s/^[.']/\\\\\&&/" -e 's/-/\\-/g'; }

# One command's subsection, then its own commands'.
command_roff() {
  local help
  help=$(help_of "$@")
  local children
  children=$(commands_in <<<"$help")
  printf '.SS "%s"\n' "$(usage_of <<<"$help" | roff_text)"
  summary_of <<<"$help" | roff_text
  options_roff 1 <<<"$help"
  local child
  for child in $children; do command_roff "$@" "$child"; done
}

top=$(help_of)
summary=$(summary_of <<<"$top")
{
  printf '.TH CROWD 6 "%s" "crowd %s" "Games"\n' "$date" "$version"
  echo ".SH NAME"
  printf 'crowd \\- %s\n' "$(roff_text <<<"${summary#crowd: }")"
  echo ".SH SYNOPSIS"
  usage_of <<<"$top" | roff_text
  echo ".SH DESCRIPTION"
  roff_text <<<"$summary" | sed 's/^crowd: /\\fBcrowd\\fR: /'
  echo ".PP"
  echo "The options below apply to every command and may come before or after it."
  echo ".SH OPTIONS"
  options_roff 0 <<<"$top"
  echo ".SH COMMANDS"
  for command in $(commands_in <<<"$top"); do command_roff "$command"; done
} >"$out.tmp"
mv "$out.tmp" "$out"
