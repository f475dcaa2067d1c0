import { apiBaseUrl, BUILD_SERVICE_ADDRESS, serviceAddress, storeChosenService } from './serviceInUse';
import { clearIdentity } from './identity';

/**
 * Makes a checked address the service in use. A stored token belongs to the service that
 * issued it, so another service signs out; choosing the build's own keeps nothing chosen.
 */
export function switchService(address: string): void {
  if (address === serviceAddress()) return;
  clearIdentity();
  storeChosenService(address === BUILD_SERVICE_ADDRESS ? undefined : address);
  console.info(`Signal service: ${apiBaseUrl()}`);
}
