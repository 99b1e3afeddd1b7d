# The frame strip of the loading window's waiting picture: an arc that runs around a sheet.

set(svg "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 2160 72' fill='none' stroke='currentColor'")
string(APPEND svg " stroke-width='4' stroke-linecap='round' stroke-linejoin='round'>\n")
foreach(frame RANGE 29)
  math(EXPR x "72 * ${frame}")
  math(EXPR angle "12 * ${frame}")
  string(APPEND svg "<g transform='translate(${x} 0)'><circle cx='36' cy='36' r='30' stroke-opacity='0.2'/>"
    "<path d='M36 6a30 30 0 0 1 30 30' transform='rotate(${angle} 36 36)'/>"
    "<path d='M27 24h12l6 6v18h-18zM32 36h8M32 42h8' stroke-width='2.5'/></g>\n")
endforeach()

set(output "${CMAKE_CURRENT_BINARY_DIR}/open_directly.svg")
file(CONFIGURE OUTPUT "${output}" CONTENT "${svg}</svg>\n")
list(APPEND entries "icons/open_directly.svg=${output}")
