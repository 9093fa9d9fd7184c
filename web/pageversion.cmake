# Writes the page's service worker (OUT) from its source (IN) with the list of files it caches
# (FILES, comma-separated, in DIR) and the page's version: a hash of all of them, so any changed
# file makes a new version.
string(REPLACE "," ";" files "${FILES}")
set(digests "")
set(quoted "")
foreach(f IN LISTS files)
  file(SHA256 "${DIR}/${f}" digest)
  string(APPEND digests "${f}:${digest}\n")
  if(quoted)
    string(APPEND quoted ", ")
  endif()
  string(APPEND quoted "'${f}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 VERSARIO_PAGE_VERSION)
set(VERSARIO_PAGE_FILES "${quoted}")
configure_file("${IN}" "${OUT}" @ONLY)
