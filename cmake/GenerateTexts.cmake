# Makes everything that shows a text from the one table of texts, src/i18n/texts.json:
#   <OUTPUT_DIR>/i18n/text_key.h      the program's keys (TextKey), in table order
#   <OUTPUT_DIR>/text_table.cpp       the program's table (kTextTable)
#   <OUTPUT_DIR>/texts.js             the pages' languages and texts, served as /texts.js
#   <OUTPUT_DIR>/installer-texts.nsh  the installer's LangStrings
# Run as: cmake -DTEXTS=<texts.json> -DOUTPUT_DIR=<folder> -P GenerateTexts.cmake
# A file is rewritten only when its content changes, so that nothing is rebuilt for nothing.
cmake_minimum_required(VERSION 3.25)

file(READ "${TEXTS}" table)
set(generated "Generated from src/i18n/texts.json by cmake/GenerateTexts.cmake; edit that, not this.")

string(JSON languages GET "${table}" languages)
string(JSON languageCount LENGTH "${languages}")
math(EXPR lastLanguage "${languageCount} - 1")
# The program's table and the installer name the languages their own way.
set(cppField_en english)
set(cppField_es spanish)
set(cppField_de german)
set(cppField_fr french)
set(nsisLanguage_en ENGLISH)
set(nsisLanguage_es SPANISH)
set(nsisLanguage_de GERMAN)
set(nsisLanguage_fr FRENCH)
set(cppOrder en es de fr)  # the fields of TextEntry

function(write_if_changed path content)
  file(WRITE "${path}.tmp" "${content}")
  file(COPY_FILE "${path}.tmp" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${path}.tmp")
endfunction()

function(cpp_literal text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Calls `action` with each row of a group: its section's description, the row's JSON and its key.
# A cell a row lacks reads as empty; the language test names it.
macro(for_each_row group action)
  string(JSON sectionCount LENGTH "${table}" ${group})
  math(EXPR lastSection "${sectionCount} - 1")
  foreach(section RANGE ${lastSection})
    string(JSON sectionJson GET "${table}" ${group} ${section})
    string(JSON shows GET "${sectionJson}" shows)
    string(JSON rows GET "${sectionJson}" texts)
    string(JSON rowCount LENGTH "${rows}")
    math(EXPR lastRow "${rowCount} - 1")
    set(firstOfSection TRUE)
    foreach(rowIndex RANGE ${lastRow})
      string(JSON row GET "${rows}" ${rowIndex})
      string(JSON key GET "${row}" 0)
      cmake_language(CALL ${action})
      set(firstOfSection FALSE)
    endforeach()
  endforeach()
endmacro()

# The cell of `language` in the current row, or nothing where the row lacks it.
macro(cell language out)
  list(FIND languagesList ${language} column)
  math(EXPR column "${column} + 1")
  string(JSON ${out} ERROR_VARIABLE missing GET "${row}" ${column})
  if(missing)
    set(${out} "")
  endif()
endmacro()

set(languagesList "")
foreach(index RANGE ${lastLanguage})
  string(JSON code GET "${languages}" ${index})
  list(APPEND languagesList ${code})
endforeach()

# The program: keys and table.
set(keys "")
set(entries "")
set(keyCount 0)
macro(program_row)
  if(firstOfSection)
    string(APPEND keys "  // ${shows}\n")
  endif()
  string(APPEND keys "  ${key},\n")
  set(entry "    {TextKey::${key}")
  foreach(language IN LISTS cppOrder)
    cell(${language} text)
    cpp_literal("${text}" literal)
    string(APPEND entry ", ${literal}")
  endforeach()
  string(APPEND entries "${entry}},\n")
  math(EXPR keyCount "${keyCount} + 1")
endmacro()
for_each_row(program program_row)

write_if_changed("${OUTPUT_DIR}/i18n/text_key.h" "// ${generated}
#pragma once

namespace kandrel {

// The program's texts, in table order; a comment names the part that shows the texts below it.
enum class TextKey {
${keys}};

inline constexpr int kTextKeyCount = ${keyCount};

}  // namespace kandrel
")

write_if_changed("${OUTPUT_DIR}/text_table.cpp" "// ${generated}
#include \"i18n/language_table.h\"

namespace kandrel {

const std::array<TextEntry, kTextKeyCount> kTextTable{{
${entries}}};

}  // namespace kandrel
")

# The pages: per key the texts in the order of `languages`.
set(pageTexts "")
macro(page_row)
  if(firstOfSection)
    string(APPEND pageTexts "  // ${shows}\n")
  endif()
  string(JSON texts REMOVE "${row}" 0)
  string(REGEX REPLACE "\n *" " " texts "${texts}")  # line breaks of the layout, none of a text
  string(APPEND pageTexts "  ${key}: ${texts},\n")
endmacro()
for_each_row(pages page_row)
string(JSON languagesLine GET "${table}" languages)
string(REGEX REPLACE "[\n ]+" " " languagesLine "${languagesLine}")

write_if_changed("${OUTPUT_DIR}/texts.js" "// ${generated}
// The pages' languages, and per key its text in each of them, in their order; a soft hyphen
// (\\u00AD) lets a long word break on a narrow key, and %1 is filled in by page_core.js's text().
'use strict';

const languages = ${languagesLine};

const texts = {
${pageTexts}};
")

# The installer: one LangString per key and language; the texts are written as NSIS reads them.
set(langStrings "")
macro(installer_row)
  if(firstOfSection)
    string(APPEND langStrings "\n; ${shows}\n")
  endif()
  foreach(language IN LISTS languagesList)
    cell(${language} text)
    string(APPEND langStrings "LangString ${key} \${LANG_${nsisLanguage_${language}}} \"${text}\"\n")
  endforeach()
endmacro()
for_each_row(installer installer_row)

write_if_changed("${OUTPUT_DIR}/installer-texts.nsh" "; ${generated}
; The installer's own texts, UTF-8 (installer.nsi includes it so); NSIS brings the rest of its
; pages in each language.
${langStrings}")
