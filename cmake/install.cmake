# The program looks for share/velumo beside its own folder, so an installation can be moved as a whole.

install(TARGETS velumo velumo-data RUNTIME DESTINATION bin)
install(DIRECTORY ${VELUMO_SHARE} DESTINATION share)
install(FILES data/velumo.desktop DESTINATION share/applications)
install(FILES data/velumo.svg DESTINATION share/icons/hicolor/scalable/apps)
