# Writes a C++ source that holds files as byte arrays, for the program's web
# page and its key words: run at build time with -DOUTPUT=file.cc
# -DFILES="a|b" -DBASE=dir, and for other tables than the page's
# -DHEADER=room/header.h -DFUNCTION=Name -DTYPE=Struct. Each file becomes one
# entry of FUNCTION(), a const std::vector<TYPE>& of {name, bytes}: its name
# relative to BASE and its bytes.
if(NOT HEADER)
  set(HEADER web/page_files.h)
  set(FUNCTION PageFiles)
  set(TYPE PageFile)
endif()
string(REPLACE "|" ";" FILES "${FILES}")
set(entries "")
set(arrays "")
set(index 0)
foreach(file ${FILES})
  file(RELATIVE_PATH name ${BASE} ${file})
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" length)
  math(EXPR size "${length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char kFile${index}[] = {${bytes} 0};\n")
  string(APPEND entries "      {\"${name}\", {reinterpret_cast<const char*>(kFile${index}), ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new
"// Made by cmake/EmbedFiles.cmake from the files of ${BASE}.\n"
"#include \"${HEADER}\"\n\n"
"namespace pdfcli {\nnamespace {\n${arrays}}  // namespace\n\n"
"const std::vector<${TYPE}>& ${FUNCTION}() {\n"
"  static const std::vector<${TYPE}> files = {\n${entries}  };\n"
"  return files;\n}\n\n}  // namespace pdfcli\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
