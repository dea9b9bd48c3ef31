target_sources(ionora_lib PRIVATE
  periodic/cellface.cpp periodic/cellface.h
  periodic/elementtable.cpp periodic/elementtable.h
  periodic/imagecell.cpp periodic/imagecell.h
  periodic/periodicform.cpp periodic/periodicform.h
  periodic/periodicwindows.cpp periodic/periodicwindows.h
  periodic/tableaccess.cpp periodic/tableaccess.h
  periodic/tableplaces.cpp periodic/tableplaces.h
)
