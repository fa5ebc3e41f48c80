#include "model/analysis/WindowComparisonRecords.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const WindowComparisonResult& v) {
    out = ObjectWriter()
              .put("comparisonLabel", v.comparisonLabel)
              .put("baselineWindowLabel", v.baselineWindowLabel)
              .put("comparisonWindowLabel", v.comparisonWindowLabel)
              .put("regionName", v.regionName)
              .put("band", v.band)
              .put("metric", v.metric)
              .put("value", v.value)
              .put("baselineValue", v.baselineValue)
              .put("comparisonValue", v.comparisonValue)
              .put("warning", v.warning)
              .put("baselineWindowID", v.baselineWindowID)
              .put("comparisonWindowID", v.comparisonWindowID)
              .put("regionID", v.regionID)
              .take();
}

void fromJson(const Json& in, WindowComparisonResult& v) {
    ObjectReader o(in);
    o.required("comparisonLabel", v.comparisonLabel);
    o.required("baselineWindowLabel", v.baselineWindowLabel);
    o.required("comparisonWindowLabel", v.comparisonWindowLabel);
    o.required("regionName", v.regionName);
    o.required("band", v.band);
    o.required("metric", v.metric);
    o.optional("value", v.value);
    o.required("baselineValue", v.baselineValue);
    o.required("comparisonValue", v.comparisonValue);
    o.optional("warning", v.warning);
    o.optional("baselineWindowID", v.baselineWindowID);
    o.optional("comparisonWindowID", v.comparisonWindowID);
    o.optional("regionID", v.regionID);
}

void toJson(Json& out, const ExploratoryStatsResult& v) {
    out = ObjectWriter()
              .put("regionName", v.regionName)
              .put("band", v.band)
              .put("windowALabel", v.windowALabel)
              .put("windowBLabel", v.windowBLabel)
              .put("sampleSize", v.sampleSize)
              .put("pairedAssumption", v.pairedAssumption)
              .put("wilcoxonApproxP", v.wilcoxonApproxP)
              .put("permutationP", v.permutationP)
              .put("bootstrapCILow", v.bootstrapCILow)
              .put("bootstrapCIHigh", v.bootstrapCIHigh)
              .put("correctionMethod", v.correctionMethod)
              .put("windowAID", v.windowAID)
              .put("windowBID", v.windowBID)
              .put("regionID", v.regionID)
              .put("wilcoxonP", v.wilcoxonP)
              .put("method", v.method)
              .put("unavailableReason", v.unavailableReason)
              .put("observationUnit", v.observationUnit)
              .put("alternative", v.alternative)
              .put("zeroPolicy", v.zeroPolicy)
              .put("tiePolicy", v.tiePolicy)
              .put("resamplingCount", v.resamplingCount)
              .put("randomSeed", v.randomSeed)
              .put("ciMethod", v.ciMethod)
              .put("algorithmVersion", v.algorithmVersion)
              .put("inferenceDesignID", v.inferenceDesignID)
              .put("wilcoxonSignAssignments", v.wilcoxonSignAssignments)
              .put("permutationSignAssignments", v.permutationSignAssignments)
              .put("bootstrapReplicates", v.bootstrapReplicates)
              .take();
}

void fromJson(const Json& in, ExploratoryStatsResult& v) {
    ObjectReader o(in);
    o.required("regionName", v.regionName);
    o.required("band", v.band);
    o.required("windowALabel", v.windowALabel);
    o.required("windowBLabel", v.windowBLabel);
    o.required("sampleSize", v.sampleSize);
    o.required("pairedAssumption", v.pairedAssumption);
    o.optional("wilcoxonApproxP", v.wilcoxonApproxP);
    o.optional("permutationP", v.permutationP);
    o.optional("bootstrapCILow", v.bootstrapCILow);
    o.optional("bootstrapCIHigh", v.bootstrapCIHigh);
    o.required("correctionMethod", v.correctionMethod);
    o.optional("windowAID", v.windowAID);
    o.optional("windowBID", v.windowBID);
    o.optional("regionID", v.regionID);
    o.optional("wilcoxonP", v.wilcoxonP);
    o.optional("method", v.method);
    o.optional("unavailableReason", v.unavailableReason);
    o.optional("observationUnit", v.observationUnit);
    o.optional("alternative", v.alternative);
    o.optional("zeroPolicy", v.zeroPolicy);
    o.optional("tiePolicy", v.tiePolicy);
    o.optional("resamplingCount", v.resamplingCount);
    o.optional("randomSeed", v.randomSeed);
    o.optional("ciMethod", v.ciMethod);
    o.optional("algorithmVersion", v.algorithmVersion);
    o.optional("inferenceDesignID", v.inferenceDesignID);
    o.optional("wilcoxonSignAssignments", v.wilcoxonSignAssignments);
    o.optional("permutationSignAssignments", v.permutationSignAssignments);
    o.optional("bootstrapReplicates", v.bootstrapReplicates);
}

}  // namespace nevo
