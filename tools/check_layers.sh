#!/usr/bin/env bash
# Checks the layer order written in the README's layer table against the code:
#   - every quoted include of the product code names a file of its own row or a lower one;
#   - every library a folder's CMakeLists.txt links sits on its own row or a lower one;
#   - the root CMakeLists.txt adds the folders in the table's order.
# Prints each offence as "file:line: ..." and exits 1 when there is one.
#   tools/check_layers.sh [checkout]
set -euo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"

# "row folder library" per table line between the README's markers.
table=$(awk '
  /<!-- layers:/ { inside = 1; next }
  /<!-- end of layers -->/ { inside = 0 }
  inside && /^\| *[0-9]+ *\|/ {
    n = split($0, cell, "|")
    row = cell[2]; folder = cell[3]; library = cell[4]
    gsub(/[ `]/, "", row); gsub(/[ `]/, "", folder); gsub(/[ `]/, "", library)
    print row, folder, library
  }' README.md)
if [ -z "$table" ]; then
  echo "README.md: no layer table between the layer markers" >&2
  exit 1
fi
folders=$(awk '{ print $2 }' <<<"$table")

# Every quoted include of the product code, as "file:line:path".
includes=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
  $(awk '{ print $2 }' <<<"$table" | while read -r f; do [ -d "$f" ] && echo "$f"; done) || true)

# Link lines of the folders' own CMakeLists.txt, joined per command: "file:line:words".
links=$(for f in $folders; do
  [ -f "$f/CMakeLists.txt" ] || continue
  awk -v file="$f/CMakeLists.txt" '
    /target_link_libraries[[:space:]]*\(/ { open = 1; start = NR; text = "" }
    open { line = $0; sub(/#.*/, "", line); text = text " " line }
    open && /\)/ { open = 0; sub(/.*target_link_libraries[[:space:]]*\(/, "", text); sub(/\).*/, "", text)
                   print file ":" start ":" text }' "$f/CMakeLists.txt"
done)

# The root's subdirectories, with platform/ expanded from its own list.
subdirs=$(awk '/^add_subdirectory\(/ { s = $0; sub(/^add_subdirectory\(/, "", s); sub(/[ )].*/, "", s); print s }' CMakeLists.txt |
  while read -r d; do
    if [ "$d" = platform ] && [ -f platform/CMakeLists.txt ]; then
      awk '/^add_subdirectory\(/ { s = $0; sub(/^add_subdirectory\(/, "", s); sub(/[ )].*/, "", s); print "platform/" s }' \
        platform/CMakeLists.txt
    else
      echo "$d"
    fi
  done)

awk -v table="$table" -v subdirs="$subdirs" '
  function rowOf(path,    best, bestLength, f) {
    best = 0; bestLength = 0
    for (f in rowOfFolder)
      if ((path == f || index(path, f "/") == 1) && length(f) > bestLength) { best = rowOfFolder[f]; bestLength = length(f) }
    return best
  }
  function folderOf(row,    f) { for (f in rowOfFolder) if (rowOfFolder[f] == row) return f; return "?" }
  function normalise(path,    n, part, out, i, k, stack) {
    n = split(path, part, "/"); k = 0
    for (i = 1; i <= n; i++) {
      if (part[i] == "." || part[i] == "") continue
      if (part[i] == ".." && k > 0) { k--; continue }
      stack[++k] = part[i]
    }
    out = ""
    for (i = 1; i <= k; i++) out = out (i > 1 ? "/" : "") stack[i]
    return out
  }
  function complain(where, text) { print where ": " text; bad = 1 }
  BEGIN {
    n = split(table, line, "\n")
    for (i = 1; i <= n; i++) {
      split(line[i], field, " ")
      rowOfFolder[field[2]] = field[1] + 0
      rowOfLibrary[field[3]] = field[1] + 0
      order[field[1] + 0] = field[2]; rows = field[1] + 0
    }
    # The root adds the table folders in the table order.
    m = split(subdirs, added, "\n"); last = 0
    for (i = 1; i <= m; i++) {
      if (!(added[i] in rowOfFolder)) continue
      r = rowOfFolder[added[i]]
      if (r < last) complain("CMakeLists.txt", "adds " added[i] " (row " r ") after " order[last] " (row " last ")")
      last = r; seen[r] = 1
    }
    for (r = 1; r <= rows; r++)
      if (!(r in seen)) complain("CMakeLists.txt", "does not add " order[r] " (row " r ")")
  }
  # Includes: "I|file:line:  #include \"path\"".
  /^I\|/ {
    sub(/^I\|/, "")
    split($0, piece, ":"); file = piece[1]; lineNo = piece[2]
    path = $0; sub(/^[^"]*"/, "", path); sub(/".*$/, "", path)
    own = rowOf(file)
    target = rowOf(path)
    if (target == 0) {
      dir = file; sub(/\/[^\/]*$/, "", dir)
      target = rowOf(normalise(dir "/" path))
    }
    if (target > own)
      complain(file ":" lineNo, "includes \"" path "\" of " folderOf(target) " (row " target "), above " folderOf(own) " (row " own ")")
    next
  }
  # Links: "L|file:line: target words...".
  /^L\|/ {
    sub(/^L\|/, "")
    split($0, piece, ":"); file = piece[1]; lineNo = piece[2]
    words = $0; sub(/^[^:]*:[^:]*:/, "", words)
    dir = file; sub(/\/CMakeLists\.txt$/, "", dir)
    own = rowOf(dir)
    k = split(words, word, /[[:space:]]+/)
    for (i = 1; i <= k; i++)
      if ((word[i] in rowOfLibrary) && rowOfLibrary[word[i]] > own)
        complain(file ":" lineNo, "links " word[i] " (row " rowOfLibrary[word[i]] "), above " dir " (row " own ")")
  }
  END { exit bad }
' < <(sed -n 's/^./I|&/p' <<<"$includes"; sed -n 's/^./L|&/p' <<<"$links")
