# Writes a C++ source that holds files as arrays of bytes, for the study's server:
#   cmake -DOUTPUT=assets.cpp -DFILES="a;b" -P embed.cmake
# Each file becomes an Asset (serve/src/assets.h) named by its file name.
set(body "")
set(table "")
set(n 0)
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char kFile${n}[] = {${bytes}0};\n")
  string(APPEND table "    {\"${name}\", kFile${n}, ${size}},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE "${OUTPUT}.new"
  "// Written by cmake/embed.cmake during the build: the study's files.\n"
  "#include <cstddef>\n#include <iterator>\n\n#include \"assets.h\"\n\n"
  "namespace korvane::serve {\nnamespace {\n${body}}  // namespace\n\n"
  "extern const Asset kStudyFiles[] = {\n${table}};\n"
  "extern const std::size_t kStudyFileCount = std::size(kStudyFiles);\n\n"
  "}  // namespace korvane::serve\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
