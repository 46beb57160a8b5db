# Fails, naming each file and include, when a firmware source includes a project header that its
# layer does not use. Run as: cmake -DFIRMWARE_DIR=<firmware folder> -P check_layers.cmake
#
# What each layer may include besides its own folder's headers:
#   lcd          the state record and the LCD geometry it holds
#   measurement  the state record and the ADC
#   screens      drawing, measurement, and the state record, hooks and defaults of the runtime
#   runtime      the run loop drives every layer
set(allowed_lcd "firmware/runtime/state.h")
set(allowed_measurement "firmware/runtime/state.h;firmware/runtime/adc.h")
set(allowed_screens "firmware/lcd/;firmware/measurement/;firmware/runtime/state.h;firmware/runtime/hooks.h")
set(allowed_runtime "firmware/lcd/;firmware/measurement/;firmware/screens/")

set(faults "")
foreach(layer lcd measurement screens runtime)
  file(GLOB sources ${FIRMWARE_DIR}/${layer}/*.cpp ${FIRMWARE_DIR}/${layer}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
      set(ok FALSE)
      foreach(prefix "firmware/${layer}/" ${allowed_${layer}})
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        file(RELATIVE_PATH name ${FIRMWARE_DIR}/.. ${source})
        string(APPEND faults "${name}: the ${layer} layer includes ${header}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes across layers:\n${faults}")
endif()
