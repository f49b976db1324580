#!/usr/bin/env bash
# Writes the installer's file lists for an install tree of the Windows package:
#   installer-files.sh TREE INSTALLED_NSH REMOVED_NSH
# INSTALLED_NSH puts every file of TREE below $INSTDIR; REMOVED_NSH deletes exactly those files and
# then their folders, deepest first, each only if it is empty then.
set -euo pipefail
tree=$(realpath "$1")
installed=$2
removed=$3

windows_path() { tr / '\\' <<<"$1"; }

: >"$installed"
: >"$removed"
while read -r folder; do
  relative=${folder#"$tree"}
  echo "SetOutPath \"\$INSTDIR$(windows_path "$relative")\"" >>"$installed"
  find "$folder" -maxdepth 1 -type f | LC_ALL=C sort | while read -r file; do
    echo "File \"$file\"" >>"$installed"
    echo "Delete \"\$INSTDIR$(windows_path "${file#"$tree"}")\"" >>"$removed"
  done
done < <(find "$tree" -type d | LC_ALL=C sort)
# Deepest first; the tree's top is the simulator's folder, which stays.
find "$tree" -mindepth 1 -type d | awk -F/ '{ print NF "\t" $0 }' | LC_ALL=C sort -rn | cut -f2- |
  while read -r folder; do
    echo "RMDir \"\$INSTDIR$(windows_path "${folder#"$tree"}")\"" >>"$removed"
  done
