#pragma once

#include <juce_graphics/juce_graphics.h>

// JPEG pictures decoded with libjpeg under an error handler that leaves by
// longjmp, as the library requires. JUCE 7.0.5's own JPEG loader lets the
// system's libjpeg carry on after a fatal error, which the library does not
// allow for; pedal pictures come from outside and must not be able to
// exploit that.
class ImagemJpeg : public juce::ImageFileFormat
{
public:
    juce::String getFormatName() override;
    bool canUnderstand (juce::InputStream& entrada) override;
    bool usesFileExtension (const juce::File& arquivo) override;
    juce::Image decodeImage (juce::InputStream& entrada) override;
    bool writeImageToStream (const juce::Image&, juce::OutputStream&) override;

    // Decodes a whole JPEG file held in memory into an RGB image, as JUCE
    // would; invalid on any fatal error, on a picture larger than
    // medidaAceitavel allows, or on a progressive file with an absurd
    // number of scans.
    static juce::Image decodificar (const void* dados, size_t tamanho);
};
