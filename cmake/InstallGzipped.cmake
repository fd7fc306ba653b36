# Installs a generated file compressed as Debian wants manuals and changelogs:
# gzip -9, without the file's name and time, so the same sources give the same
# bytes. `file` is a path in the build tree; `file`.gz is made beside it.
function(brokval_install_gzipped file destination component)
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${file}.gz
    COMMAND gzip -9 --no-name --force --keep ${file}
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(gzip_${name} ALL DEPENDS ${file}.gz)
  install(FILES ${file}.gz DESTINATION ${destination} COMPONENT ${component})
endfunction()
