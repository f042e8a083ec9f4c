// The installation folder: the folder of the running executable, where the files of the
// desktop (ConfiguracoesMERIVOX.txt, CorDeFundo.txt, Vertexa.ini, ...) lie.
#pragma once

#include <QString>

// The folder, ending with "/".
QString installDir();

// installDir() followed by the file name.
QString installFilePath(const QString& fileName);

// Points the installation folder at another folder (an empty text: the executable's folder
// again). Returns the folder set before (empty when none was). Tests only.
QString setInstallDirForTests(const QString& dir);
