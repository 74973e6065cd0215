# The shipped opening books: the compiler reads the opening texts in
# data/openings and writes the 42 book files, the two seed books and
# names.pos into the shipped data.  A mistake in a text fails the build with
# the file and line.
add_executable(oxa6_bookcompiler
  ${CMAKE_SOURCE_DIR}/tools/BookCompiler.cpp
  ${CMAKE_SOURCE_DIR}/book/BookFile.cpp
  ${CMAKE_SOURCE_DIR}/book/BookNames.cpp
  ${CMAKE_SOURCE_DIR}/book/LookupBookMove.cpp
  ${CMAKE_SOURCE_DIR}/book/OpeningLines.cpp
  ${CMAKE_SOURCE_DIR}/book/PackRows.cpp
  ${CMAKE_SOURCE_DIR}/core/Position.cpp)
target_include_directories(oxa6_bookcompiler PRIVATE ${CMAKE_SOURCE_DIR})

set(OXA6_OPENING_TEXTS)
set(OXA6_BOOK_OUTPUTS ${OXA6_DATA_OUT}/names.pos ${OXA6_DATA_OUT}/borig.pos ${OXA6_DATA_OUT}/worig.pos)
foreach(prefix wht blk)
  foreach(number RANGE 1 21)
    list(APPEND OXA6_OPENING_TEXTS ${CMAKE_SOURCE_DIR}/data/openings/${prefix}${number}.txt)
    list(APPEND OXA6_BOOK_OUTPUTS ${OXA6_DATA_OUT}/${prefix}${number}.pos)
  endforeach()
endforeach()
list(APPEND OXA6_OPENING_TEXTS
  ${CMAKE_SOURCE_DIR}/data/openings/borig.txt ${CMAKE_SOURCE_DIR}/data/openings/worig.txt)

add_custom_command(OUTPUT ${OXA6_BOOK_OUTPUTS}
  COMMAND oxa6_bookcompiler ${CMAKE_SOURCE_DIR}/data/openings ${OXA6_DATA_OUT}
  DEPENDS oxa6_bookcompiler ${OXA6_OPENING_TEXTS}
  COMMENT "Compiling the opening books"
  VERBATIM)
list(APPEND OXA6_DATA_OUTPUTS ${OXA6_BOOK_OUTPUTS})
