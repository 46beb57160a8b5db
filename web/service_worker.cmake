# Writes the site's service worker, sw.js, from web/service_worker.js: the list of the site's
# files and a version made from their contents, so that every build that changes a file changes
# the worker. Run by the build once every other file of the site is in place:
#   cmake -DSITE=<site dir> -DTEMPLATE=<service_worker.js> -P service_worker.cmake
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(contents "")
set(files "'./'")
foreach(name IN LISTS names)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND contents "${name} ${hash}\n")
  string(APPEND files ", './${name}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 QV7_SITE_VERSION)
set(QV7_SITE_FILES ${files})
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
