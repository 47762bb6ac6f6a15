# `make package`: one Debian package, made by CPack from the install rules (share/).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yomikazu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Yomikazu developers <${YOMIKAZU_SUPPORT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mini Loto number picker with a Japanese interface")
# Debian wants the lines of the long description within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "Pokota's Yomikazu (ポコタ君のヨミカズ！！！) proposes 15 sets of five numbers
for the weekly Mini Loto draw: at random from a pool of numbers the user
keeps, or narrowed down from the latest draw and the numbers that most often
came out together with it in past draws.

It also checks numbers against past draws, shows the draw schedule and prints
the proposals. The history of past draws is kept in the user's data folder.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${YOMIKAZU_SITE_URL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps finds the libraries; what the program starts or loads by name it cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, xdg-utils")
# Secrets, printing, and Japanese text on Qt's standard buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring, cups-client, qt6-translations-l10n")

include(CPack)
