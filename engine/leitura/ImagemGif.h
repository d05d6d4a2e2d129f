#pragma once

#include <juce_graphics/juce_graphics.h>

// GIF pictures (the first image of the file), decoded by a bounded LZW
// reader of our own. JUCE 7.0.5's GIF loader trusts the file's code size,
// palette indices and code chains, and corrupts memory on a damaged file;
// pedal pictures come from outside and must not be able to do that.
class ImagemGif : public juce::ImageFileFormat
{
public:
    juce::String getFormatName() override;
    bool canUnderstand (juce::InputStream& entrada) override;
    bool usesFileExtension (const juce::File& arquivo) override;
    juce::Image decodeImage (juce::InputStream& entrada) override;
    bool writeImageToStream (const juce::Image&, juce::OutputStream&) override;

    // Decodes a whole GIF file held in memory as JUCE would: the first image
    // at its own size, RGB, or ARGB when a transparent colour is declared.
    // Pixels the data does not reach stay black (transparent in ARGB);
    // palette indices beyond the palette give black. Invalid when the file
    // holds no image, is malformed before its pixel data, or is larger than
    // medidaAceitavel allows.
    static juce::Image decodificar (const void* dados, size_t tamanho);
};
