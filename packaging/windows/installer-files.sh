#!/usr/bin/env bash
# Writes the installer's list of Kandrel's files for an install tree of the Windows package:
#   installer-files.sh TREE FILES_NSH
# FILES_NSH defines three macros: InstallKandrelFiles puts every file of TREE below $INSTDIR;
# ForEachKandrelFile STEP inserts the macro STEP with each of those files' installed path;
# RemoveKandrelFolders removes their folders, deepest first, each only if it is empty then.
set -euo pipefail
tree=$(realpath "$1")
files=$2

windows_path() { tr / '\\' <<<"$1"; }

{
  echo '!macro InstallKandrelFiles'
  while read -r folder; do
    echo "  SetOutPath \"\$INSTDIR$(windows_path "${folder#"$tree"}")\""
    find "$folder" -maxdepth 1 -type f | LC_ALL=C sort | while read -r file; do echo "  File \"$file\""; done
  done < <(find "$tree" -type d | LC_ALL=C sort)
  echo '!macroend'

  echo '!macro ForEachKandrelFile STEP'
  find "$tree" -type f | LC_ALL=C sort | while read -r file; do
    echo "  !insertmacro \${STEP} \"\$INSTDIR$(windows_path "${file#"$tree"}")\""
  done
  echo '!macroend'

  # Deepest first; the tree's top is the simulator's folder, which stays.
  echo '!macro RemoveKandrelFolders'
  find "$tree" -mindepth 1 -type d | awk -F/ '{ print NF "\t" $0 }' | LC_ALL=C sort -rn | cut -f2- |
    while read -r folder; do echo "  RMDir \"\$INSTDIR$(windows_path "${folder#"$tree"}")\""; done
  echo '!macroend'
} >"$files"
