// The loaded picture's shared state: the reader fills it, the view and the writer read it.
#include "image/picture.h"

PcxHeader currentHeader;
char currentFileName[FileNameMax + 1] = {};
uint32_t imageColours = 0;
uint32_t viewableColours = 0;
int imageBits = 0;
int conversionKind = 0;
int bufferPlanes = 1;
int pixelsPerByte = 8;
int accessDepth = 1;
uint32_t rowBytes = 0;
uint8_t* imageBuffer = nullptr;
uint32_t imageBufferSize = 0;
