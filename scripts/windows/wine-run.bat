@echo off
rem Sets inside Wine what a run of the Windows build needs (Wine hands on no QT_*
rem variable), then runs the program with its arguments and gives back its status.
if defined IONORA_WINE_PLATFORM (set QT_QPA_PLATFORM=%IONORA_WINE_PLATFORM%) else (set QT_QPA_PLATFORM=offscreen)
set QT_PLUGIN_PATH=%IONORA_WINE_QT_PLUGINS%
set QT_QPA_FONTDIR=%IONORA_WINE_FONTS%
set QT_FORCE_STDERR_LOGGING=1
%*
exit /b %ERRORLEVEL%
