# cmake -DSITE=<site folder> -DTEMPLATE=<web/sw.js> -P service_worker.cmake
# Writes SITE/sw.js: the template after the site's files (every file in SITE
# but sw.js and the .gz beside the others) and the build's version, a hash
# of those files' names and contents and of the template. Whatever changes in
# the site, the worker's bytes change, which is how a browser sees a new build.
file(GLOB_RECURSE files RELATIVE ${SITE} LIST_DIRECTORIES false ${SITE}/*)
list(FILTER files EXCLUDE REGEX "^sw\\.js$|\\.gz$")
list(SORT files)
file(READ ${TEMPLATE} template)
set(listing "")
set(names "")
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND listing "${hash} ${file}\n")
    string(APPEND names "\n    \"${file}\",")
endforeach()
string(SHA256 version "${listing}${template}")
string(SUBSTRING ${version} 0 16 version)
file(WRITE ${SITE}/sw.js
     "const VERSION = \"${version}\";\nconst FILES = [${names}\n];\n${template}")
