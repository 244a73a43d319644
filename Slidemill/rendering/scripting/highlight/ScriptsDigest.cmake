# cmake -DOUTPUT=FILE -P ScriptsDigest.cmake SCRIPT...: writes the SHA-256 of
# each script, one a line in the order given, so that the program names its
# folder of stored highlighting answers without reading the scripts.
set(digests "")
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE 4 ${last})
  file(SHA256 "${CMAKE_ARGV${index}}" digest)
  string(APPEND digests "${digest}\n")
endforeach()
file(WRITE "${OUTPUT}.new" "${digests}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
