// What the device can draw of line widths and point sizes: values beyond its ranges, or
// above 1 without the wide-lines or large-points feature, are clamped to what it supports.
#pragma once

namespace tgl {

class VulkanDevice;

float SupportedLineWidth(const VulkanDevice& device, float width);
float SupportedPointSize(const VulkanDevice& device, float size);

}  // namespace tgl
