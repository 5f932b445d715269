#pragma once

class Checks;

// The Windows build's libjpeg decodes no arithmetic-coded JPEG: such a picture is refused like any other
// that cannot be decoded, and its slot stays empty, while the same picture Huffman-coded is shown.
void pictureChecks(Checks& checks);
