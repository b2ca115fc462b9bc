# Builds the program's help collection from the topic files of one folder. Run as a script:
#   cmake -DSOURCE_DIR=<docs/help> -DOUTPUT_DIR=<folder> -DGENERATOR=<qhelpgenerator> -P OrvHelpProject.cmake
#
# Every *.html of SOURCE_DIR becomes a topic: its <title> names it in the contents and the index,
# and the numbers of its <meta name="orv-context" content="N M ..."> become keywords with the ids
# "context.N", which the help window looks up; where the topic marks a section with
# <a name="context-N"></a>, the number opens that section. An optional <meta name="orv-order" content="N">
# places a topic in the contents (smaller first, 500 when absent, then by title); index.html is
# the root of the contents. A context number claimed by two files stops the build, since the help
# could open only one of them.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_DIR OUTPUT_DIR GENERATOR)
  if(NOT ${var})
    message(FATAL_ERROR "OrvHelpProject.cmake: ${var} is not set")
  endif()
endforeach()

file(GLOB topics RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.html)
file(GLOB extras RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.png ${SOURCE_DIR}/*.css)
list(SORT topics)
if(NOT "index.html" IN_LIST topics)
  message(FATAL_ERROR "The help needs ${SOURCE_DIR}/index.html, the start of its contents")
endif()

# Reads one attribute-quoted meta value; both attribute orders are accepted.
function(read_meta text name out)
  set(value "")
  if(text MATCHES "<meta[ \t\r\n]+name=\"${name}\"[ \t\r\n]+content=\"([^\"]*)\"")
    set(value "${CMAKE_MATCH_1}")
  elseif(text MATCHES "<meta[ \t\r\n]+content=\"([^\"]*)\"[ \t\r\n]+name=\"${name}\"")
    set(value "${CMAKE_MATCH_1}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

set(keywords "")
set(entries "")
set(rootTitle "")
foreach(topic IN LISTS topics)
  file(READ ${SOURCE_DIR}/${topic} text)
  set(title "${topic}")
  if(text MATCHES "<title>[ \t\r\n]*([^<]*[^< \t\r\n])[ \t\r\n]*</title>")
    set(title "${CMAKE_MATCH_1}")
  endif()
  # Titles go into XML attributes: a bare "&" or a quote would break the project file.
  string(REGEX REPLACE "&([^a-zA-Z#]|$)" "&amp;\\1" title "${title}")
  string(REPLACE "\"" "&quot;" title "${title}")

  read_meta("${text}" "orv-context" contexts)
  string(REGEX MATCHALL "[0-9]+" contexts "${contexts}")
  foreach(id IN LISTS contexts)
    if(DEFINED owner_${id})
      message(FATAL_ERROR "Help context ${id} is claimed by both ${owner_${id}} and ${topic}")
    endif()
    set(owner_${id} ${topic})
    # A topic with a section for the number (<a name="context-N">) opens there, and the index
    # lists the section under its heading.
    set(ref "${topic}")
    set(name "${title}")
    if(text MATCHES "name=\"context-${id}\"")
      set(ref "${topic}#context-${id}")
      if(text MATCHES "name=\"context-${id}\"></a>[ \t\r\n]*([^<]*[^< \t\r\n])")
        set(name "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "&([^a-zA-Z#]|$)" "&amp;\\1" name "${name}")
        string(REPLACE "\"" "&quot;" name "${name}")
      endif()
    endif()
    string(APPEND keywords "      <keyword name=\"${name}\" id=\"context.${id}\" ref=\"${ref}\"/>\n")
  endforeach()
  string(APPEND keywords "      <keyword name=\"${title}\" ref=\"${topic}\"/>\n")

  if(topic STREQUAL "index.html")
    set(rootTitle "${title}")
  else()
    read_meta("${text}" "orv-order" order)
    if(NOT order MATCHES "^[0-9]+$")
      set(order 500)
    endif()
    # Sorted as text: the order padded to five digits, then the title.
    string(LENGTH "${order}" digits)
    math(EXPR pad "5 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    list(APPEND entries "${zeros}${order}|${title}|${topic}")
  endif()
endforeach()

list(SORT entries CASE INSENSITIVE)
set(sections "")
foreach(entry IN LISTS entries)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 1 title)
  list(GET parts 2 topic)
  string(APPEND sections "        <section title=\"${title}\" ref=\"${topic}\"/>\n")
endforeach()

set(files "")
foreach(file IN LISTS topics extras)
  string(APPEND files "      <file>${file}</file>\n")
endforeach()

file(MAKE_DIRECTORY ${OUTPUT_DIR})
foreach(file IN LISTS topics extras)
  configure_file(${SOURCE_DIR}/${file} ${OUTPUT_DIR}/${file} COPYONLY)
endforeach()

file(WRITE ${OUTPUT_DIR}/orrivane.qhp "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<QtHelpProject version=\"1.0\">
  <namespace>org.orrivane.help</namespace>
  <virtualFolder>doc</virtualFolder>
  <filterSection>
    <toc>
      <section title=\"${rootTitle}\" ref=\"index.html\">
${sections}      </section>
    </toc>
    <keywords>
${keywords}    </keywords>
    <files>
${files}    </files>
  </filterSection>
</QtHelpProject>
")

file(WRITE ${OUTPUT_DIR}/orrivane.qhcp "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<QHelpCollectionProject version=\"1.0\">
  <docFiles>
    <generate>
      <file>
        <input>orrivane.qhp</input>
        <output>orrivane.qch</output>
      </file>
    </generate>
    <register>
      <file>orrivane.qch</file>
    </register>
  </docFiles>
</QHelpCollectionProject>
")

# A collection left from an earlier build would keep the old registration.
file(REMOVE ${OUTPUT_DIR}/orrivane.qhc ${OUTPUT_DIR}/orrivane.qch)
execute_process(COMMAND ${GENERATOR} orrivane.qhcp -o orrivane.qhc
                WORKING_DIRECTORY ${OUTPUT_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "qhelpgenerator failed:\n${output}")
endif()
