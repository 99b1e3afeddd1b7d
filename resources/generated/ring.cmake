# The frame strips of the loading window's ring. The build runs this same file as a script to draw each of them.
# Each frame is a group "frameN" that spans its whole square, so that it can be drawn alone.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  foreach(strip sequence_download_loading sequence_download_loading_error sequence_animate_open)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${strip}.svg")
    add_custom_command(OUTPUT "${output}" DEPENDS "${CMAKE_CURRENT_LIST_FILE}"
      COMMAND "${CMAKE_COMMAND}" -DSTRIP=${strip} "-DOUTPUT=${output}" -P "${CMAKE_CURRENT_LIST_FILE}")
    list(APPEND entries "icons/${strip}.svg=${output}")
  endforeach()
  return()
endif()

cmake_minimum_required(VERSION 3.22)

set(side 72)
set(ring "M36 6a30 30 0 0 1 0 60a30 30 0 0 1 0-60")
set(ring_length 189)
set(arrow "M36 25v21M27 38l9 9l9-9")
set(check "M24 37l8 8l16-17")
set(check_length 35)
set(exclamation "M36 23v16M36 48v0.5")
set(empty_frame 6) # shows 0 %
set(full_frame 56) # shows 100 %

# Sets `out` to how far `frame` has come from `first` to `last`, in percent.
function(percent_between out frame first last)
  math(EXPR percent "(${frame} - ${first}) * 100 / (${last} - ${first})")
  if(percent LESS 0)
    set(percent 0)
  elseif(percent GREATER 100)
    set(percent 100)
  endif()
  set(${out} ${percent} PARENT_SCOPE)
endfunction()

# Adds a path to `svg`, at an opacity in percent; a further argument holds more attributes.
macro(stroke path color opacity)
  string(APPEND svg "<path d='${path}' stroke='${color}' stroke-opacity='${opacity}e-2' ${ARGN}/>")
endmacro()

# Adds the first `percent` of a path that is `length` long.
macro(stroke_part path length color percent)
  if(${percent} GREATER 0)
    math(EXPR dash "${length} * ${percent}")
    stroke("${path}" "${color}" 100 "stroke-dasharray='${dash}e-2 999'")
  endif()
endmacro()

# The ring fades in and fills around the arrow. Past the full frame the arrow fades out, and `closed` counts up.
macro(draw_progress color last)
  percent_between(entered ${frame} -3 ${empty_frame})
  percent_between(filled ${frame} ${empty_frame} ${full_frame})
  percent_between(arrow_gone ${frame} ${full_frame} 60)
  percent_between(closed ${frame} 59 ${last})
  math(EXPR track_opacity "${entered} / 5")
  math(EXPR arrow_opacity "${entered} - ${arrow_gone}")
  stroke("${ring}" "${color}" ${track_opacity})
  stroke_part("${ring}" ${ring_length} "${color}" ${filled})
  stroke("${arrow}" "${color}" ${arrow_opacity})
endmacro()

function(sequence_download_loading frame)
  draw_progress(currentColor 68)
  stroke_part("${check}" ${check_length} currentColor ${closed})
  set(svg "${svg}" PARENT_SCOPE)
endfunction()
set(sequence_download_loading_frames 70)

function(sequence_download_loading_error frame)
  draw_progress("var(--error)" 75)
  stroke("${exclamation}" "var(--error)" ${closed})
  set(svg "${svg}" PARENT_SCOPE)
endfunction()
set(sequence_download_loading_error_frames 80)

function(sequence_animate_open frame)
  percent_between(left ${frame} 9 0)
  stroke("${ring}${check}" "var(--accent)" ${left})
  set(svg "${svg}" PARENT_SCOPE)
endfunction()
set(sequence_animate_open_frames 9)

math(EXPR width "${side} * ${${STRIP}_frames}")
math(EXPR last_frame "${${STRIP}_frames} - 1")
set(svg "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 ${width} ${side}' fill='none' stroke-width='4'")
string(APPEND svg " stroke-linecap='round' stroke-linejoin='round'>\n")
foreach(frame RANGE ${last_frame})
  math(EXPR x "${side} * ${frame}")
  string(APPEND svg "<g id='frame${frame}' transform='translate(${x} 0)'><rect width='${side}' height='${side}' stroke='none'/>")
  cmake_language(CALL ${STRIP} ${frame})
  string(APPEND svg "</g>\n")
endforeach()
file(WRITE "${OUTPUT}" "${svg}</svg>\n")
