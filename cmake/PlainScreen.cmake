# One screen and font set-up, the same on every machine and for every user, for whatever must
# draw exactly as the build does: the splash's pictures are drawn in it at build time, and the
# tests that compare the splash with them run in it. Offscreen at 96 dpi, the scale given by the
# caller, the system's font settings only (a scratch home hides the user's).
set(YOMIKAZU_PLAIN_SCREEN_UNSET QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
  QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY QT_USE_PHYSICAL_DPI QT_PLUGIN_PATH
  QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE FONTCONFIG_FILE FONTCONFIG_PATH FONTCONFIG_SYSROOT)

# The variables to set for the plain screen at `scale` with its scratch home in `home`, as
# NAME=VALUE, into `out`.
function(yomikazu_plain_screen_settings out scale home)
  set(${out} QT_QPA_PLATFORM=offscreen QT_QPA_OFFSCREEN_NO_GLX=1 LC_ALL=C.UTF-8 LANG=C.UTF-8
    QT_SCALE_FACTOR=${scale} HOME=${home} XDG_CONFIG_HOME=${home}/config
    XDG_DATA_HOME=${home}/data XDG_CACHE_HOME=${home}/cache PARENT_SCOPE)
endfunction()
